/*
 * Keeps a particle component's attributes and its script text together. The attributes follow the
 * row table, while the script is a plain member kept under the "script" key beside the base
 * record. registerKeys, pack and unpack each extend the base call with that key, and effectPath
 * builds a file path from the model's id.
 */
#include "model/components/effects/QVBaseModelComponentParticles.h"

#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"

const QVAttributeRow QVBaseModelComponentParticles::kAttributes[] = {
    {"Enabled", &QVBaseModelComponentParticles::enabled_, QVPort::Input},
    {"Position", &QVBaseModelComponentParticles::position_},
    {"Scale", &QVBaseModelComponentParticles::scale_, 1.0},
    {"Preset", &QVBaseModelComponentParticles::preset_},
};

QVBaseModelComponentParticles::QVBaseModelComponentParticles(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// script_ is not an attribute, so bindAll does not cover it and the copy takes it over in the
// initialiser.
QVBaseModelComponentParticles::QVBaseModelComponentParticles(const QVBaseModelComponentParticles& source)
    : QVModelIdentity(source), script_(source.script_) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

void QVBaseModelComponentParticles::registerKeys() const {
    QVModel::registerKeys();
    registerKeyName("script");
}

// The base record is written first, then the script string is added to the same map.
void QVBaseModelComponentParticles::pack(QVMessagePackMap& map) const {
    QVModel::pack(map);
    map.setString("script", script_);
}

// The script first: a malformed one stops the record before any attribute is read.
void QVBaseModelComponentParticles::unpack(const QVMessagePackMap& map) {
    map.getString("script", script_);
    QVModel::unpack(map);
}

std::string QVBaseModelComponentParticles::effectPath() const {
    // For id 42 this gives "data/effects/QVModelComponentParticles_ID42.pu", so the path changes
    // whenever the id does.
    return "data/effects/QVModelComponentParticles_ID" + std::to_string(id()) + ".pu";
}

engine::Vec3 QVBaseModelComponentParticles::position() const { return position_->value(); }
float QVBaseModelComponentParticles::scale() const { return scale_->value(); }
