#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/QVAttribute.h"
#include "model/QVKeyDictionary.h"
#include "model/QVMessagePackMap.h"
#include "model/QVModel.h"
#include "model/QVModelController.h"

// The image reference: a sprite container C of exactly that class, plus the container's
// excluded-from-atlas state, which the attribute mirrors and passes on. C offers
// getExcludedFromAtlas() and setExcludedFromAtlas(bool).
// Unlike the other references, a connections record that names no container of class C
// keeps the container held so far.
template <class C>
class QVBaseAttributeSprite : public QVAttribute {
public:
    QVBaseAttributeSprite(const std::string& name, QVModel* owner) : QVAttribute(name, owner) {}

    // Shares the container and passes it this state; the owner-only fields start anew.
    QVBaseAttributeSprite(const std::string& name, QVModel* owner, const QVBaseAttributeSprite& source)
        : QVAttribute(name, owner, source), excludedFromAtlasState_(source.excludedFromAtlasState_) {
        setSprite(source.container_, true);
    }

    ~QVBaseAttributeSprite() override {
        if (container_) container_->removeReferencingAttribute(this);
    }

    void registerKeys() const override {
        QVAttribute::registerKeys();
        registerKeyName("excludedFromAtlasState");
        if (container_) registerKeyName("value");
    }

    void pack(QVMessagePackMap& map) const override {
        QVAttribute::pack(map);
        map.setBool("excludedFromAtlasState", excludedFromAtlasState_);
    }

    // Only stores the state; the container hears of it when the connections are read.
    void unpack(const QVMessagePackMap& map) override {
        QVAttribute::unpack(map);
        map.getBool("excludedFromAtlasState", excludedFromAtlasState_);
    }

    void packConnections(QVMessagePackMap& map) const override {
        QVAttribute::packConnections(map);
        if (container_) map.setUInt("value", container_->id());
    }

    // The container's own state wins over the one read from the attributes record.
    void unpackConnections(const QVMessagePackMap& map) override {
        QVAttribute::unpackConnections(map);
        std::uint32_t id = 0;
        if (!map.getUInt("value", id)) return;
        std::shared_ptr<C> container = QVModelController::shared()->getModelOfTypeById<C>(id);
        if (!container) return;
        excludedFromAtlasState_ = container->getExcludedFromAtlas();
        setSprite(container, true);
    }

    std::shared_ptr<QVModel> referencedModel() const override { return container_; }

    const std::shared_ptr<C>& sprite() const { return container_; }

    // Always rebinds, also to the container already held, and tells the owner unless silent.
    void setSprite(std::shared_ptr<C> container, bool silent = false) {
        if (container_) container_->removeReferencingAttribute(this);
        container_ = std::move(container);
        if (container_) {
            container_->addReferencingAttribute(this);
            container_->setExcludedFromAtlas(excludedFromAtlasState_);
        }
        if (!silent) notifyOwner(kValueChanged);
    }

    bool excludedFromAtlasState() const { return excludedFromAtlasState_; }
    // Passed to the container; the owner is not told.
    void setExcludedFromAtlasState(bool state) {
        excludedFromAtlasState_ = state;
        if (container_) container_->setExcludedFromAtlas(state);
    }

    // Cleared by some owners right after creating the attribute; nothing reads it.
    void setFlag(bool flag) { ownerFlag_ = flag; }
    bool flag() const { return ownerFlag_; }

private:
    std::shared_ptr<C> container_;
    bool excludedFromAtlasState_ = false;
    bool ownerFlag_ = false;
};
