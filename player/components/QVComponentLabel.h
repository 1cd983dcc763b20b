#pragma once

#include <memory>
#include <string>

#include "components/QVComponent.h"
#include "engine/math/Color4F.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec3.h"

class QVModelFont;

namespace engine {
class Label;
class Node;
}  // namespace engine

// A bitmap-font text on its asset entity: flat in the entity's plane, on a
// billboard, or inside a mesh node, aligned and anchored as its model says.
class QVComponentLabel : public QVComponent {
public:
    QVComponentLabel();
    ~QVComponentLabel() override;

    void setEnabled(bool enabled) override;
    float setGlobalDepth(float depth) override;
    float depth() const override;
    void attachToCompound(QVCompound* compound) override;
    void receiveBool(QVComponent* sender, QVBaseAttribute* port, bool value) override;

    engine::Label* label() const { return label_; }
    // The billboard or mesh node carrying the label in 3D; none otherwise.
    engine::Node* wrapper() const { return wrapper_; }
    void setText(const std::string& text);
    // The text is a font model's id; one that names no font changes nothing.
    void setFont(const std::string& fontId);
    // The font shown: the last one setFont applied, else the model's.
    std::shared_ptr<QVModelFont> font() const;
    void setPosition(engine::Vec2 position);
    void setPosition(engine::Vec3 position);
    // Turns the label into a box of that size (model units) around its position.
    void alignText(float width, float height);
    // In model units; empty without a label.
    engine::Rect dimensions() const;

private:
    void build();
    void align();
    void place();
    bool flatWorld() const;
    engine::Node* shownNode() const;

    engine::Label* label_ = nullptr;
    std::shared_ptr<QVModelFont> chosenFont_;
    engine::Node* wrapper_ = nullptr;
    engine::Vec3 position_;
    engine::Vec3 rotation_;
    engine::Vec3 scale_;
    engine::Color4F color_;
    bool is3DMode_ = true;
    int billboardMode_ = 0;
    int depthOrder_ = 0;
};
