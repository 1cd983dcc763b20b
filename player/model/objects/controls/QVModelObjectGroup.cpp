#include "model/objects/controls/QVModelObjectGroup.h"

QVModelObjectGroup::QVModelObjectGroup(const std::string& name) : QVModelIdentity(name) {}

QVModelObjectGroup::QVModelObjectGroup(const QVModelObjectGroup& source) : QVModelIdentity(source) {}

std::shared_ptr<QVModel> QVModelObjectGroup::clone(bool, bool registerCopy) {
    std::shared_ptr<QVModel> copy = createCopy(*this);
    if (registerCopy) copy->registerLikeSource(*this);
    return copy;
}
