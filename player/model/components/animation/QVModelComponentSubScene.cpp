/*
 * Holds a sub-scene component's scene reference and placement as attributes made from one row
 * table and read through member pointers that the constructors set. "Enabled" and "Animation" are
 * input ports; only "Enabled" is read here, through startsEnabled.
 */
#include "model/components/animation/QVModelComponentSubScene.h"

#include "model/QVAttribute.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeSubScene.h"
#include "model/resources/QVModelSubScene.h"

// Position and rotation keep the attribute default, while scale starts at (1, 1, 1).
const QVAttributeRow QVModelComponentSubScene::kAttributes[] = {
    {"Scene", &QVModelComponentSubScene::scene_},
    {"Enabled", &QVModelComponentSubScene::enabled_, QVPort::Input},
    {"Animation", &QVModelComponentSubScene::animation_, QVPort::Input},
    {"Position", &QVModelComponentSubScene::position_},
    {"Rotation", &QVModelComponentSubScene::rotation_},
    {"Scale", &QVModelComponentSubScene::scale_, engine::Vec3(1.0f, 1.0f, 1.0f)},
};

QVModelComponentSubScene::QVModelComponentSubScene(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentSubScene::QVModelComponentSubScene(const QVModelComponentSubScene& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

engine::Vec3 QVModelComponentSubScene::position() const { return position_->value(); }
engine::Vec3 QVModelComponentSubScene::rotation() const { return rotation_->value(); }
engine::Vec3 QVModelComponentSubScene::scale() const { return scale_->value(); }
std::shared_ptr<QVModelSubScene> QVModelComponentSubScene::scene() const { return scene_->model(); }
// Any connection on "Enabled" gives false whatever its stored value.
bool QVModelComponentSubScene::startsEnabled() const { return enabled_->connectedAttributes().empty() && enabled_->value(); }
