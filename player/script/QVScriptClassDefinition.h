#pragma once

#include <vector>

#include <js/PropertySpec.h>

#include "script/QVScriptClasses.h"

// What registering one script class takes from the layer that implements its
// natives: the constructor, the function tables (each ended by JS_FS_END, with
// the declared lengths) and the accessor properties (ended by JS_PS_END). Null
// tables are empty; a null constructor is noOpNative.
struct QVScriptClassDefinition {
    QVScriptClassId id;
    JSNative constructor = nullptr;
    const JSFunctionSpec* methods = nullptr;
    const JSFunctionSpec* staticMethods = nullptr;
    const JSPropertySpec* properties = nullptr;
};

// The classes in registration order.
using QVScriptClassTable = std::vector<QVScriptClassDefinition>;
