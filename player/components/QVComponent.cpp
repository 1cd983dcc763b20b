#include "components/QVComponent.h"

#include <js/RootingAPI.h>
#include <js/Value.h>

#include "components/QVComponentFactory.h"
#include "model/resources/QVModelComponent.h"
#include "world3d/QVCompound.h"

QVComponent* QVComponent::create(const std::shared_ptr<QVModelComponent>& model) {
    if (!model) return nullptr;
    QVComponent* component = QVComponentFactory::make(*model);
    if (component) component->init(model);
    return component;
}

void QVComponent::init(const std::shared_ptr<QVModelComponent>& model) { model_ = model; }

void QVComponent::update(float) {}

float QVComponent::setGlobalDepth(float depth) {
    globalDepth_ = depth;
    return depth;
}

void QVComponent::attachToCompound(QVCompound* compound) {
    compound_ = compound;
    if (!compound_ || !model_) return;
    for (QVBaseAttribute* attribute : model_->attributes())
        if (attribute->connectionType() == QVBaseAttribute::kInputPort) compound_->registerInputPort(attribute, this);
}

QVEntityAssetCc* QVComponent::getEntityAsset() const { return compound_ ? compound_->getEntityAsset() : nullptr; }

void QVComponent::receiveValue(QVComponent*, QVBaseAttribute*, JS::Handle<JS::Value>) {}
void QVComponent::receiveBool(QVComponent*, QVBaseAttribute*, bool) {}
void QVComponent::receiveNumber(QVComponent*, QVBaseAttribute*, float) {}
void QVComponent::receiveVec2(QVComponent*, QVBaseAttribute*, engine::Vec2) {}
void QVComponent::receiveVec3(QVComponent*, QVBaseAttribute*, engine::Vec3) {}
void QVComponent::receiveString(QVComponent*, QVBaseAttribute*, const std::string&) {}
void QVComponent::receiveComponent(QVComponent*, QVBaseAttribute*, QVComponent*) {}
void QVComponent::receiveEntity(QVComponent*, QVBaseAttribute*, QVEntityCc*) {}
