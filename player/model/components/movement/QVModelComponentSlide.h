/*
 * Declares the slide component: four attribute pointers, filled by the constructors from one
 * static row table, behind read-only getters that return referenced models or a text.
 */
#pragma once

#include <memory>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeAnimation;
class QVAttributeShape;
class QVAttributeSound;
class QVAttributeStringList;
class QVModelAnimation;
class QVModelPolygon;
class QVModelSound;

// The slide action of a 2D character.
class QVModelComponentSlide : public QVModelIdentity<QVModelComponentSlide, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentSlide";
    static constexpr const char* kDefaultName = "Slide";

    // Takes the model name; the attributes themselves come from kAttributes.
    explicit QVModelComponentSlide(const std::string& name);
    QVModelComponentSlide(const QVModelComponentSlide& source);

    std::shared_ptr<QVModelPolygon> collisionShape() const;
    std::shared_ptr<QVModelAnimation> animation() const;
    const std::string& event() const;
    std::shared_ptr<QVModelSound> slideSound() const;

private:
    static const QVAttributeRow kAttributes[];

    // These stay null until a constructor binds them, and the getters dereference them without a
    // check.
    QVAttributeShape* collisionShape_ = nullptr;
    QVAttributeAnimation* animation_ = nullptr;
    QVAttributeStringList* event_ = nullptr;
    QVAttributeSound* slideSound_ = nullptr;
};
