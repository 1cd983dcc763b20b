#pragma once

class QVEntityCc;

namespace engine {
class Node;
}

// An entity built since the world's last step, registered by the next one.
struct QVPendingEntity {
    // The node it goes under; none stands for the world itself.
    engine::Node* parent = nullptr;
    QVEntityCc* entity = nullptr;
    // False: not in the node tree yet, and the record holds a reference to it.
    // True: already a child of its parent, and the world listens for its removal.
    bool alreadyAdded = false;
};
