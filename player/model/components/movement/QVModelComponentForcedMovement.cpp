/*
 * Stores the minimum, maximum and increase of forced movement as three float attributes from one
 * table, with values 3.0, 10.0 and 0.1. The name constructor runs createAll over it, the copy
 * constructor bindAll.
 */
#include "model/components/movement/QVModelComponentForcedMovement.h"

#include "model/attributes/QVAttributeFloat.h"

const QVAttributeRow QVModelComponentForcedMovement::kAttributes[] = {
    {"Froce Min", &QVModelComponentForcedMovement::froceMin_, 3.0},
    {"Force Max", &QVModelComponentForcedMovement::forceMax_, 10.0},
    {"Force Increase", &QVModelComponentForcedMovement::forceIncrease_, 0.1},
};

QVModelComponentForcedMovement::QVModelComponentForcedMovement(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelComponentForcedMovement::QVModelComponentForcedMovement(const QVModelComponentForcedMovement& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// forceMin reads froceMin_, the field bound by the row named Froce Min.
float QVModelComponentForcedMovement::forceMin() const { return froceMin_->value(); }
float QVModelComponentForcedMovement::forceMax() const { return forceMax_->value(); }
float QVModelComponentForcedMovement::forceIncrease() const { return forceIncrease_->value(); }
