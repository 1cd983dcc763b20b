/*
 * Builds the linker's five attributes from one table of names, member pointers and an optional
 * third value, which is 200 for "Torque". A model built from a name passes the table to createAll.
 * A copy passes the same table to bindAll after the QVModel part is copied. The getters read
 * through the bound pointers and answer null, 0 or false when a pointer is unset.
 */
#include "model/objects/QVBaseModelLinker.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/references/QVAttributeObject.h"

const QVAttributeRow QVBaseModelLinker::kAttributes[] = {
    {"Object A", &QVBaseModelLinker::objectA_},
    {"Object B", &QVBaseModelLinker::objectB_},
    {"Speed", &QVBaseModelLinker::speed_},
    {"Torque", &QVBaseModelLinker::torque_, 200.0},
    {"Button Activated", &QVBaseModelLinker::buttonActivated_},
};

QVBaseModelLinker::QVBaseModelLinker(const std::string& name) : QVModel(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVBaseModelLinker::QVBaseModelLinker(const QVBaseModelLinker& source) : QVModel(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelObject> QVBaseModelLinker::getObjectA() const { return objectA_ ? objectA_->model() : nullptr; }

std::shared_ptr<QVModelObject> QVBaseModelLinker::getObjectB() const { return objectB_ ? objectB_->model() : nullptr; }

float QVBaseModelLinker::getSpeed() const { return speed_ ? speed_->value() : 0.0f; }

// False both when the attribute pointer is unset and when its stored value is false.
bool QVBaseModelLinker::getButtonActivated() const { return buttonActivated_ && buttonActivated_->value(); }
