#include "model/objects/gameplay/QVModelObjectTeleport.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/shapes/QVModelPolygon.h"

using Self = QVModelObjectTeleport;

const QVAttributeRow Self::kAttributes[] = {
    {"Group ID", &Self::groupId_},
    {"Delete Input Object", &Self::deleteInputObject_, true},
    {"Single Use", &Self::singleUse_, true},
    {"Exit Only", &Self::exitOnly_},
    {"Search Radius", &Self::searchRadius_, 600.0},
};

Self::QVModelObjectTeleport(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

Self::QVModelObjectTeleport(const Self& source) : QVModelIdentity(source), collisionShape_(source.collisionShape_) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

bool Self::getExitOnly() const { return exitOnly_->value(); }
