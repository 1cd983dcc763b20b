/*
 * Defines the gatekeeper's single attribute, Passed Amount. Each new or copied gatekeeper gets its
 * own 60-unit square body.
 */
#include "model/objects/gameplay/QVModelObjectGatekeeper.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVModelObjectGatekeeper::kAttributes[] = {
    {"Passed Amount", &QVModelObjectGatekeeper::passedAmount_, 1.0},
};

QVModelObjectGatekeeper::QVModelObjectGatekeeper(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

QVModelObjectGatekeeper::QVModelObjectGatekeeper(const QVModelObjectGatekeeper& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Returns the stored float as it is; no rounding to a whole count happens here.
float QVModelObjectGatekeeper::getPassedAmount() const { return passedAmount_->value(); }
