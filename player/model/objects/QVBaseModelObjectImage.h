#pragma once

#include <memory>
#include <string>

#include "model/objects/QVModelObject.h"

class QVAttributeSprite;

// Generated half of the image: a picture on a screen or in a world, and the base of every
// button model. The picture's container takes the image's name.
class QVBaseModelObjectImage : public QVModelObject {
public:
    explicit QVBaseModelObjectImage(const std::string& name);
    QVBaseModelObjectImage(const QVBaseModelObjectImage& source);

    // After the change is passed on, a new name is given to the "Image" container too.
    void attributeChanged(QVBaseAttribute* attribute, int changeKind) override;
    // The "Image" container.
    std::shared_ptr<QVModelSpriteContainer> getImage() const override;

    bool getStickToEdge() const;
    // Notifies the owner when the value changes.
    void setStickToEdge(bool stick);
    // Always notifies the owner, also for the container already shown.
    void setImage(std::shared_ptr<QVModelSpriteContainer> container);

    QVAttributeSprite* imageAttribute() const { return image_; }
    QVAttributeFloat* autohideAttribute() const { return autohide_; }
    QVAttributeBool* stickToEdgeAttribute() const { return stickToEdge_; }
    QVAttributeBool* additiveBlendingAttribute() const { return additiveBlending_; }

protected:
    // Buttons that rename "Image" bind it again under its new name.
    void bindImage(const std::string& name);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeSprite* image_ = nullptr;
    QVAttributeFloat* autohide_ = nullptr;
    QVAttributeBool* stickToEdge_ = nullptr;
    QVAttributeBool* additiveBlending_ = nullptr;
};
