#pragma once

#include <memory>
#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/assets/QVModelAssetUnitActor.h"

// A unit actor of the UI: it owns a sprite container of its own, which shows it.
class QVModelAssetUnitActorUi : public QVModelIdentity<QVModelAssetUnitActorUi, QVModelAssetUnitActor> {
public:
    static constexpr const char* kClassName = "QVModelAssetUnitActorUi";
    static constexpr const char* kDefaultName = "";

    // Starts with a container holding one empty sprite; neither is registered.
    explicit QVModelAssetUnitActorUi(const std::string& name);
    // The copy owns a registered clone of the source's container and its sprites.
    QVModelAssetUnitActorUi(const QVModelAssetUnitActorUi& source);
    ~QVModelAssetUnitActorUi() override;

    std::shared_ptr<QVModelSpriteContainer> getIdleSprites() const override { return sprites_; }

private:
    std::shared_ptr<QVModelSpriteContainer> sprites_;
};
