#pragma once

#include <memory>

#include "world3d/entities/QVEntityCc.h"

class QVModelEntityLabel;

namespace engine {
class Label;
}

// A text in the 3D world: the label its label object model makes, inside an
// empty 3D sprite so the world's camera draws it. It shows a score, the
// loading progress or a fixed text, rewritten every step, and fades out once
// it has been visible for the model's "Autohide" seconds.
class QVEntityLabelCc : public QVEntityCc {
public:
    static constexpr float kFadeSeconds = 2.0f;

    static QVEntityLabelCc* create(const std::shared_ptr<QVModelEntityLabel>& model, QVScreenScene3D* scene);

    void update(float dt) override;

    // Null when the model has no label object or no usable font.
    engine::Label* labelNode() const { return labelNode_; }
    bool isFadeStarted() const { return fadeStarted_; }

private:
    QVEntityLabelCc(const std::shared_ptr<QVModelEntityLabel>& model, QVScreenScene3D* scene);
    void fadeWhenDue(float dt);

    engine::Label* labelNode_ = nullptr;  // a child of the container sprite
    bool fadeStarted_ = false;
    float elapsed_ = 0.0f;
};
