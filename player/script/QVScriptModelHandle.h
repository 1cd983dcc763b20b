#pragma once

#include <memory>

#include "script/QVScriptClasses.h"

class QVBaseScriptContext;
class QVModel;

// Script objects that hand a data model to scripts ("SoundModel", "Mesh Model",
// "EntityModel" and the other handle classes). Spawning and copying free models
// while scripts may keep such an object, so it holds a weak reference (freed by
// its class's finalizer): a model that is gone reads as none.

// A new handle of the class, null for no model, a class that is not a handle
// class, or when the engine fails.
JSObject* modelHandleToJs(QVBaseScriptContext& context, QVScriptClassId id, const std::shared_ptr<QVModel>& model);

// The model of a handle of that class; null for any other object, a handle made
// by a script (it has no model) or a model that is gone.
std::shared_ptr<QVModel> modelOfHandle(JSObject* object, QVScriptClassId id);
