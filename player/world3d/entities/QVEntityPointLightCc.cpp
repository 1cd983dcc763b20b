/*
 * Runs a light entity around a child light node: the constructor makes the node of the given kind,
 * copies the model's colour, intensity and range into it, and registers a point or spot script
 * object by that kind. Later attribute changes go through the virtual applyLightAttribute, so a
 * subclass can add attributes of its own. Each update sets the node's visibility from the entity's
 * own visibility and that of all its ancestors.
 */
#include "world3d/entities/QVEntityPointLightCc.h"

#include "model/components/entities/QVModelEntityPointLight.h"
#include "model/components/entities/QVModelEntitySpotLight.h"
#include "script/QVScriptClasses.h"
#include "world3d/entities/QVEntityLightCc.h"

QVEntityPointLightCc* QVEntityPointLightCc::create(const std::shared_ptr<QVBaseModelEntityLight>& model,
                                                   QVScreenScene3D* scene) {
    // The returned entity is autoreleased, so whoever keeps it must retain it.
    auto* light = new QVEntityPointLightCc(model, scene, QVEntityLightCc::kPoint);
    light->autorelease();
    return light;
}

QVEntityPointLightCc::QVEntityPointLightCc(const std::shared_ptr<QVBaseModelEntityLight>& model,
                                           QVScreenScene3D* scene, int kind)
    : QVEntityCc(model, scene) {
    // If the node cannot be made the entity still exists, with no child and no attributes applied;
    // every later use checks lightNode_ first.
    lightNode_ = QVEntityLightCc::create(kind);
    if (lightNode_) {
        if (model)
            for (const char* name : {"Color", "Intensity", "Range"}) QVEntityPointLightCc::applyLightAttribute(name);
        addChild(lightNode_);
    }
    // The script class follows the kind, so the spot subclass gets a spot light script object from
    // this same constructor.
    createJsObject(kind == QVEntityLightCc::kSpot ? QVScriptClassId::SpotLight : QVScriptClassId::PointLight, this);
}

bool QVEntityPointLightCc::applyLightAttribute(const std::string& name) {
    const auto& model = static_cast<const QVBaseModelEntityLight&>(*getModel());
    if (name == "Color") {
        const engine::Color4F& color = model.color();
        // Model colour components are divided by 255 to give 0..1 node colour: r 255 gives 1.0, r
        // 128 gives about 0.502.
        lightNode_->color = engine::Vec3(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f);
    } else if (name == "Intensity") {
        lightNode_->intensity = model.intensity();
    } else if (name == "Range") {
        // Range comes from whichever concrete model type matches; if neither matches the range is
        // left as it was, yet the name still counts as handled.
        if (const auto* point = dynamic_cast<const QVModelEntityPointLight*>(&model)) lightNode_->range = point->range();
        if (const auto* spot = dynamic_cast<const QVModelEntitySpotLight*>(&model)) lightNode_->range = spot->range();
    } else {
        return false;
    }
    return true;
}

void QVEntityPointLightCc::attributeChanged(QVBaseAttribute* attribute, int changeKind) {
    // Names the light does not show make applyLightAttribute return false, which is ignored here;
    // the base class handles the change either way.
    if (attribute && getModel() && lightNode_) applyLightAttribute(attribute->name());
    QVEntityCc::attributeChanged(attribute, changeKind);
}

void QVEntityPointLightCc::update(float dt) {
    QVEntityCc::update(dt);
    // Visibility is recomputed every frame rather than when it changes, so hiding any ancestor
    // darkens the light on the next update.
    if (lightNode_) lightNode_->setVisible(isShown());
}

bool QVEntityPointLightCc::isShown() const {
    // Walks from this node up to the root; a single invisible node on the way hides the light.
    for (const engine::Node* node = this; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

void QVEntityPointLightCc::initComponents() {
    // The light node's updates are scheduled here rather than in the constructor.
    if (lightNode_) lightNode_->scheduleUpdate();
}
