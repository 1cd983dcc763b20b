/*
 * Keeps components_ in step with the children. After the base class has handled a child, adding or
 * removing one that is a kind of QVModelComponent also updates the list. Clearing all children
 * empties it too.
 */
#include "model/resources/QVBaseModelCompound.h"

#include <algorithm>

#include "model/resources/QVModelComponent.h"

QVBaseModelCompound::QVBaseModelCompound(const std::string& name) : QVModel(name) {}

QVBaseModelCompound::QVBaseModelCompound(const QVBaseModelCompound& source) : QVModel(source) {}

QVBaseModelCompound::~QVBaseModelCompound() = default;

std::shared_ptr<QVModelComponent> QVBaseModelCompound::asComponent(const std::shared_ptr<QVModel>& model) {
    // Null for a null model or any model that is no kind of QVModelComponent.
    if (!model || !model->isKindOf(QVModelComponent::staticTypeId())) return nullptr;
    return std::static_pointer_cast<QVModelComponent>(model);
}

// The consumers hear of the child first, then the component joins the list.
void QVBaseModelCompound::addChild(const std::shared_ptr<QVModel>& child) {
    QVModel::addChild(child);
    if (auto component = asComponent(child)) components_.push_back(std::move(component));
}

void QVBaseModelCompound::removeChild(const std::shared_ptr<QVModel>& child) {
    QVModel::removeChild(child);
    auto component = asComponent(child);
    if (!component) return;
    auto found = std::find(components_.begin(), components_.end(), component);
    // Only the first match is erased, the one a single addChild appended; a child that is not
    // listed is ignored.
    if (found != components_.end()) components_.erase(found);
}

// The consumers still see the old components while they are told.
void QVBaseModelCompound::removeAllChildren(int argument) {
    QVModel::removeAllChildren(argument);
    components_.clear();
}
