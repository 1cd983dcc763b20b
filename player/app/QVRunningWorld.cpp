/*
 * Holds the two name sources in function-local statics and answers the name queries through them;
 * before a source is installed, or after an empty one is set, the scene name is none and the world
 * name is empty.
 */
#include "app/QVRunningWorld.h"

namespace {

QVRunningWorld::SceneNameSource& sceneNameSource() {
    static QVRunningWorld::SceneNameSource source;
    return source;
}

QVRunningWorld::WorldNameSource& worldNameSource() {
    static QVRunningWorld::WorldNameSource source;
    return source;
}

}  // namespace

void QVRunningWorld::setSceneNameSource(SceneNameSource source) { sceneNameSource() = std::move(source); }

std::optional<std::string> QVRunningWorld::sceneName() {
    if (!sceneNameSource()) return std::nullopt;
    return sceneNameSource()();
}

void QVRunningWorld::setWorldNameSource(WorldNameSource source) { worldNameSource() = std::move(source); }

std::string QVRunningWorld::worldName() {
    if (!worldNameSource()) return {};
    return worldNameSource()();
}
