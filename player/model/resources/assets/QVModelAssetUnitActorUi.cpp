/*
 * Gives the UI unit actor its own sprite container, which getIdleSprites hands out.
 */
#include "model/resources/assets/QVModelAssetUnitActorUi.h"

#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"

QVModelAssetUnitActorUi::QVModelAssetUnitActorUi(const std::string& name)
    : QVModelIdentity(name), sprites_(makeModel<QVModelSpriteContainer>(std::string())) {
    // Makes sure the container is never empty.
    sprites_->appendChild(makeModel<QVModelSprite>(std::string()));
}

QVModelAssetUnitActorUi::QVModelAssetUnitActorUi(const QVModelAssetUnitActorUi& source) : QVModelIdentity(source) {
    // A source without a container yields a copy without one; otherwise the clone is deep, with
    // its sprites included.
    if (std::shared_ptr<QVModelSpriteContainer> sprites = source.getIdleSprites())
        sprites_ = std::static_pointer_cast<QVModelSpriteContainer>(sprites->clone(true, true));
}

// The shared container is released when the asset goes.
QVModelAssetUnitActorUi::~QVModelAssetUnitActorUi() = default;
