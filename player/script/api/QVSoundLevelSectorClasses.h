#pragma once

#include <optional>

class JSObject;
class QVBaseScriptContext;

// "LevelSector" objects hold a level-section id, not a pointer: a handle whose
// section the path dropped only finds no section.

// A new object of the id, null when the engine fails.
JSObject* levelSectorToJs(QVBaseScriptContext& context, int sectionId);

// The id an object of the class holds (0, which no section has, for one a script
// made); none for any other object.
std::optional<int> levelSectorIdOf(JSObject* object);
