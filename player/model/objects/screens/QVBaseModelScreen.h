#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/QVAttributeRow.h"
#include "model/objects/screens/QVNavigationPorts.h"
#include "model/resources/QVModelCompound.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeInt;
class QVAttributeSound;
class QVAttributeStringList;
class QVModelObject;
class QVModelScreen;
class QVModelSound;

// One UI screen of the game: the key by which navigation, ads and logs name it, its "Load"
// port in the navigation graph, its ad settings, music and animation lengths. Its children
// are the objects shown on it. Keeps the ad request counters, its navigation ports
// ("navAttrs") and the list of its object children.
class QVBaseModelScreen : public QVModelCompound {
public:
    explicit QVBaseModelScreen(const std::string& name);
    // Copies the counters; the navigation ports and the object list start empty (the
    // clone's children refill the list).
    QVBaseModelScreen(const QVBaseModelScreen& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    // True when the model is a direct child of the screen.
    virtual bool containsModel(const QVModel* model) const;
    // The objects shown on the screen, in the order they were added.
    virtual std::vector<std::shared_ptr<QVModelObject>> objects() const;

    const std::string& getKey() const;
    const std::string& getBannerAd() const;
    bool getEnableBannerAd() const;
    bool getEnableInterstitialAd() const;
    // The frequencies truncated toward zero.
    int getBannerAdFrequency() const;
    int getInterstitialAdFrequency() const;
    int getOpenAnimationFrames() const;
    int getIdleAnimationFrames() const;
    int getCloseAnimationFrames() const;

    // Counts a banner request and answers whether a banner shows for it; once the player
    // has removed the ads nothing shows and nothing is counted. The counter is never reset
    // here: the UI screen's ad step sets it back when it shows a banner.
    bool shouldShowBanner(bool adsRemoved);
    // Refers to the sound (or none); the owner hears of a real change.
    void setMusic(const std::shared_ptr<QVModelSound>& sound);
    // The output port leading to the model, or null.
    QVBaseAttribute* navigationPortFor(const QVModel* model) const { return navigationPorts_.portFor(*this, model); }
    const QVNavigationPorts& navigationPorts() const { return navigationPorts_; }

    // The first registered screen of exactly class QVModelScreen that has the model as a
    // direct child; start screens and world screens are not searched.
    static std::shared_ptr<QVModelScreen> findScreenContaining(const QVModel* model);
    // The first registered screen of exactly class QVModelScreen with that key; a new
    // registered one with that key when none has it.
    static std::shared_ptr<QVModelScreen> screenForKey(const std::string& key);

    QVAttribute* loadPort() const { return load_; }
    QVAttributeString* keyAttribute() const { return key_; }
    QVAttributeStringList* interstitialAdAttribute() const { return interstitialAd_; }
    QVAttributeFloat* bannerAdFrequencyAttribute() const { return bannerAdFrequency_; }
    QVAttributeBool* enableBannerAdAttribute() const { return enableBannerAd_; }
    QVAttributeSound* musicAttribute() const { return music_; }
    QVAttributeBool* loopMusicAttribute() const { return loopMusic_; }
    QVAttributeBool* stopMusicOnDeathAttribute() const { return stopMusicOnDeath_; }
    QVAttributeStringList* backgroundSceneAttribute() const { return backgroundScene_; }
    QVAttributeBool* idleAnimationLoopAttribute() const { return idleAnimationLoop_; }
    QVAttributeBool* mutedAttribute() const { return muted_; }

    // Ad request counters; they live as long as the model and are not saved.
    std::int32_t bannerCounter = 0;
    std::int32_t interstitialCounter = 0;

protected:
    // Binds a stored (id, port name) pair; the scene model adds its prefix first.
    void bindNavigationPort(std::uint32_t modelId, const std::string& portName) {
        navigationPorts_.bind(*this, modelId, portName);
    }

private:
    static const QVAttributeRow kAttributes[];

    QVAttribute* load_ = nullptr;
    QVAttributeString* key_ = nullptr;
    QVAttributeStringList* bannerAd_ = nullptr;
    QVAttributeBool* enableBannerAd_ = nullptr;
    QVAttributeStringList* interstitialAd_ = nullptr;
    QVAttributeBool* enableInterstitialAd_ = nullptr;
    QVAttributeFloat* bannerAdFrequency_ = nullptr;
    QVAttributeFloat* interstitialAdFrequency_ = nullptr;
    QVAttributeSound* music_ = nullptr;
    QVAttributeBool* loopMusic_ = nullptr;
    QVAttributeBool* stopMusicOnDeath_ = nullptr;
    QVAttributeStringList* backgroundScene_ = nullptr;
    QVAttributeBool* idleAnimationLoop_ = nullptr;
    QVAttributeInt* openAnimationFrames_ = nullptr;
    QVAttributeInt* idleAnimationFrames_ = nullptr;
    QVAttributeInt* closeAnimationFrames_ = nullptr;
    QVAttributeBool* muted_ = nullptr;

    QVNavigationPorts navigationPorts_;
    std::vector<std::shared_ptr<QVModelObject>> objectList_;
};
