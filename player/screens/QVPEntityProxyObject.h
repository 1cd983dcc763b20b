#pragma once

#include <memory>

class QVModel;

namespace engine {
class Node;
}

// The UI object of an entity-proxy model: the 3D asset entity it stands for,
// in its 2D form, autoreleased; none for another model.
engine::Node* makeEntityProxyObject(const std::shared_ptr<QVModel>& model);
// Initialises, then starts, the components of a UI object that is an asset entity.
void startEntityProxyObject(engine::Node* node);
