#include "model/objects/gameplay/QVModelObjectGatekeeper.h"

#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVModelObjectGatekeeper;

const QVAttributeRow Self::kAttributes[] = {
    {"Passed Amount", &Self::passedAmount_, 1.0},
};

Self::QVModelObjectGatekeeper(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVModelObjectGatekeeper(const Self& source)
    : QVModelIdentity(source), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

float Self::getPassedAmount() const { return passedAmount_->value(); }
