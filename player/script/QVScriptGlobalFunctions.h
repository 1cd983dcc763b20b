#pragma once

#include <js/TypeDecls.h>

// The five functions every script context defines on its global object: "log",
// "warning", "error", "bezierPoint" and "HSVtoRGB". False when one could not be
// defined.
bool defineScriptGlobalFunctions(JSContext* cx, JS::HandleObject global);
