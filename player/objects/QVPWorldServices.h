#pragma once

#include <functional>

class b2World;
class QVPObject;
namespace engine {
class Node;
}

// What the 2D objects need of the running 2D world: its game-field camera
// (every object's world layer), its physics world, and the placement of an
// object made inside another node's space into the world. The 2D world
// installs them while it runs; until then every answer is "no world".
struct QVPWorldServices {
    engine::Node* gameFieldCamera = nullptr;
    b2World* physicsWorld = nullptr;
    // Moves the object's transform from the node's space into the world and adds it there.
    std::function<void(QVPObject* object, engine::Node* space)> nodeTransformInSpace;

    bool isRunning() const { return gameFieldCamera != nullptr; }

    static const QVPWorldServices& current();
    // Installed by the running 2D world; an empty value when it goes.
    static void setCurrent(QVPWorldServices services);
};
