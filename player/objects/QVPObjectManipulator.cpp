/*
 * Keeps a control's model, caches whether its control style is absolute, and reads its
 * sensitivity, which is 0 without a model.
 */
#include "objects/QVPObjectManipulator.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/objects/controls/QVModelObjectManipulator.h"

void QVPObjectManipulator::setModel(const std::shared_ptr<QVModelObjectManipulator>& model) {
    model_ = model;
    if (model_) absolute_ = model_->getControlStyle() == "kControlStyleAbsolute";
}

float QVPObjectManipulator::getSensitivity() const { return model_ ? model_->sensitivity()->value() : 0.0f; }
