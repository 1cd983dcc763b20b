#pragma once

class JSObject;
class QVBaseScriptContext;
class QVScenePath;
class QVScreenScene3D;

// "ScenePath" objects stand for a 3D scene's path, which has no twin of its own.
// Each object holds the scene's twin rather than the path: the scene clears its
// twin's slot when it goes, so an object a script kept reaches no freed path.

// A new object on the scene's path, null when the engine fails. A scene without a
// twin gives an object that reaches no path.
JSObject* scenePathToJs(QVBaseScriptContext& context, const QVScreenScene3D& scene);

// The scene whose path the object stands for; null for any other object, a
// script-made one, or once the scene is gone.
QVScreenScene3D* sceneOfScenePath(JSObject* object);

// That scene's path, null likewise or when the scene has none.
QVScenePath* scenePathOf(JSObject* object);
