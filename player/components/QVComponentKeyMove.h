#pragma once

#include <set>

#include "components/QVComponent.h"
#include "components/QVPObjectKeyHandler.h"

// The WASD keys, the arrow keys or both as a direction: the sum of the keys
// held, sent as "X" and "Y" after every change, "Y" positive downwards.
class QVComponentKeyMove : public QVComponent, public QVPObjectKeyHandler {
public:
    void init(const std::shared_ptr<QVModelComponent>& model) override;
    void keyPressed(int keyCode, engine::Event* event) override;
    void keyReleased(int keyCode, engine::Event* event) override;

    engine::Vec2 direction() const { return direction_; }

private:
    // The key's step when its group is enabled; none for any other key.
    bool stepOf(int keyCode, engine::Vec2& step) const;
    void move(engine::Vec2 step);

    bool wasdEnabled_ = false;
    bool arrowsEnabled_ = false;
    engine::Vec2 direction_;
    // Keys pressed since it listens: a release of a key held before it existed would drift the sum.
    std::set<int> held_;
};
