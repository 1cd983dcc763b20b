/*
 * Defines the portal's five attributes, listing Delete Input Object and Single Use with true and
 * Search Radius with 600. A new portal builds its square body; a copy takes the source's pointer
 * instead of making one.
 */
#include "model/objects/gameplay/QVModelObjectTeleport.h"

#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/resources/shapes/QVModelPolygon.h"

const QVAttributeRow QVModelObjectTeleport::kAttributes[] = {
    {"Group ID", &QVModelObjectTeleport::groupId_},
    {"Delete Input Object", &QVModelObjectTeleport::deleteInputObject_, true},
    {"Single Use", &QVModelObjectTeleport::singleUse_, true},
    {"Exit Only", &QVModelObjectTeleport::exitOnly_},
    {"Search Radius", &QVModelObjectTeleport::searchRadius_, 600.0},
};

QVModelObjectTeleport::QVModelObjectTeleport(const std::string& name)
    : QVModelIdentity(name), collisionShape_(makeSquareShape(kShapeSide)) {
    QVAttributeRow::createAll(*this, kAttributes);
}

// Shares ownership of the source's square. Flag, gatekeeper, screen jump and trail copies each
// build a new one instead.
QVModelObjectTeleport::QVModelObjectTeleport(const QVModelObjectTeleport& source) : QVModelIdentity(source), collisionShape_(source.collisionShape_) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

// Only Exit Only has a value getter; the other attributes are reached through pointer accessors.
bool QVModelObjectTeleport::getExitOnly() const { return exitOnly_->value(); }
