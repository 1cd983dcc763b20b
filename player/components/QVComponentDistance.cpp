/*
 * Records the entity's distance on the path once and then compares the path's position against it
 * on each update. It sends true on "Reached" once, when the position passes that start minus
 * Target.
 */
#include "components/QVComponentDistance.h"

#include "components/QVComponentLevelPath.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/components/logic/QVModelComponentDistance.h"
#include "world3d/entities/QVEntityAssetCc.h"
#include "world3d/path/QVScenePath.h"

void QVComponentDistance::update(float) {
    const QVScenePath* path = QVComponentLevelPath::scenePath(*this);
    auto distance = modelCast<QVModelComponentDistance>(model());
    if (reached_ || !path || !distance) return;
    // The start is recorded only while the component is disabled, and enabling it here records the
    // start at most once.
    if (!isEnabled()) {
        QVComponent::setEnabled(true);
        start_ = path->getDistanceOnPath(getEntityAsset(), false);
    }
    // For example, with start 100 and Target 20, nothing is sent until the path position exceeds
    // 80.
    if (path->getPathPosition() <= start_ - distance->target()) return;
    reached_ = true;
    auto* reached = dynamic_cast<QVAttributeBool*>(attribute("Reached"));
    if (reached) emitBool(reached, true);
}
