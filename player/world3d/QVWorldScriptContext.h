#pragma once

class QVBaseScriptContext;

// The application's script context that the world's script twins live in; none before it exists.
QVBaseScriptContext* worldScriptContext();
