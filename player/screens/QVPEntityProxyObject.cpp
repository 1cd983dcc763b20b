/*
 * Builds the 2D asset entity for an entity-proxy model and, separately, initialises then starts
 * its components; other models and other nodes are skipped.
 */
#include "screens/QVPEntityProxyObject.h"

#include "model/objects/QVModelObjectEntityProxy.h"
#include "world3d/entities/QVEntityAssetCc.h"

engine::Node* makeEntityProxyObject(const std::shared_ptr<QVModel>& model) {
    auto proxy = modelCast<QVModelObjectEntityProxy>(model);
    return proxy ? QVEntityAssetCc::createForObject(proxy, nullptr) : nullptr;
}

void startEntityProxyObject(engine::Node* node) {
    auto* entity = dynamic_cast<QVEntityAssetCc*>(node);
    if (!entity) return;
    entity->initComponents();
    entity->startComponents();
}
