/*
 * Gives the slide component its attribute rows and reads its settings back through the members
 * those rows bind. A named component creates its attributes from the rows, and a copy binds them
 * again after the base copy. Each getter asks its attribute: three return the model it refers to,
 * and event() returns its text.
 */
#include "model/components/movement/QVModelComponentSlide.h"

#include "model/attributes/QVAttributeStringList.h"
#include "model/references/QVAttributeAnimation.h"
#include "model/references/QVAttributeShape.h"
#include "model/references/QVAttributeSound.h"
#include "model/resources/QVModelAnimation.h"
#include "model/resources/media/QVModelSound.h"
#include "model/resources/shapes/QVModelPolygon.h"

// Each row pairs a display name with the member that will point at its attribute, and both
// constructors read this one table.
const QVAttributeRow QVModelComponentSlide::kAttributes[] = {
    {"Collision Shape", &QVModelComponentSlide::collisionShape_},
    {"Animation", &QVModelComponentSlide::animation_},
    {"Event", &QVModelComponentSlide::event_},
    {"Slide Sound", &QVModelComponentSlide::slideSound_},
};

QVModelComponentSlide::QVModelComponentSlide(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// The base copy runs first; bindAll then points the members at the copy's attributes, using the
// same rows.
QVModelComponentSlide::QVModelComponentSlide(const QVModelComponentSlide& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelPolygon> QVModelComponentSlide::collisionShape() const { return collisionShape_->model(); }
std::shared_ptr<QVModelAnimation> QVModelComponentSlide::animation() const { return animation_->model(); }
const std::string& QVModelComponentSlide::event() const { return event_->value(); }
std::shared_ptr<QVModelSound> QVModelComponentSlide::slideSound() const { return slideSound_->model(); }
