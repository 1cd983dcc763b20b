#pragma once

class QVBaseScriptContext;

// The application's script context that the 2D objects' twins live in; none
// before the application delegate made one (as in most tests).
QVBaseScriptContext* applicationScriptContext();
