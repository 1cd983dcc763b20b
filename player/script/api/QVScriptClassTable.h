#pragma once

#include <memory>

#include "script/QVScriptClassDefinition.h"

class QVScriptContext;

// The 42 script classes with their natives, in registration order.
const QVScriptClassTable& scriptClassTable();

// The application's script context with those classes; throws when the engine or
// the start-up scripts fail.
std::unique_ptr<QVScriptContext> createApplicationScriptContext();
