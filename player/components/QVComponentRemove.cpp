#include "components/QVComponentRemove.h"

#include "world3d/entities/QVEntityAssetCc.h"

void QVComponentRemove::receiveBool(QVComponent*, QVBaseAttribute*, bool value) {
    // In a world's own compound there is no entity to remove.
    if (QVEntityAssetCc* entity = getEntityAsset(); value && entity) entity->markRemoved();
}
