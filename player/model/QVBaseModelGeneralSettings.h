#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVModel.h"
#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVBaseAttributeEnum.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSize;
class QVAttributeString;
class QVAttributeUInt;
class QVModelSdk;

// Generated half of the general settings: the project-wide settings that the
// shell and the 2D world read, in record order, plus the per-platform values of
// the service bridges and the fixed 2D gameplay defaults.
class QVBaseModelGeneralSettings : public QVModel {
public:
    enum Orientation : std::int32_t { Portrait = 0, Landscape = 1 };
    // How the design resolution meets the window: 3 picks by the window's shape.
    enum ScreenAdjustment : std::int32_t { NoBorder = 0, FixedHeight = 1, FixedWidth = 2, ByWindowShape = 3 };

    class QVAttributeOrientation
        : public QVAttributeClass<QVAttributeOrientation, QVBaseAttributeEnum<Orientation>, "QVAttributeOrientation"> {
    public:
        using QVAttributeClass::QVAttributeClass;
    };

    class QVAttributeScreenAdjustment
        : public QVAttributeClass<QVAttributeScreenAdjustment, QVBaseAttributeEnum<ScreenAdjustment>,
                                  "QVAttributeScreenAdjustment"> {
    public:
        using QVAttributeClass::QVAttributeClass;
    };

    // Per platform name, the texts under their key names; both levels in name order.
    using PlatformValues = std::map<std::string, std::map<std::string, std::string>>;

    // What the 2D world's gameplay settings copy when they are created; never stored.
    struct GameplayDefaults {
        engine::Vec2 gravity{0.0f, -50.0f};
        engine::Vec2 moveSpeed{0.0f, 0.0f};
        engine::Vec2 bounceForce{0.0f, 0.0f};
        engine::Vec2 upForce{0.0f, 5.0f};
        engine::Vec2 characterFriction{0.8f, 1.0f};
        float upForceDuration = 0.25f;
        float upForceCounter = 0.0f;
        float groundThreshold = 0.01f;
        float leftLeanForce = 0.0f;
        float rightLeanForce = 0.0f;
        float simulationTimeScale = 1.0f;
        float friction = 0.0f;
        // The gameplay settings take 1 minus this as their velocity scale.
        float velocityDamping = 1.0f;
        float rotationScale = 1.0f;
        float restitution = 0.0f;
        float platformFriction = 1.0f;
        float scoreMultiplier = 0.0f;
        float unnamedValue1 = 300.0f;
        float unnamedValue2 = 550.0f;
        float gameSpeedMin = 3.0f;
        float gameSpeedMax = 10.0f;
        float gameSpeedIncrease = 0.1f;
        float unnamedValue3 = 3.0f;
        bool upForceFromGround = false;
        bool fixedRotation = false;
        bool unnamedFlag1 = false;
        bool unnamedFlag2 = true;
        bool unnamedFlag3 = false;
    };

    explicit QVBaseModelGeneralSettings(const std::string& name);
    // There is only ever one general settings model: no copies.
    QVBaseModelGeneralSettings(const QVBaseModelGeneralSettings&) = delete;

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;

    const std::string& zrVersion() const;
    std::uint32_t lastId() const;
    std::int32_t orientation() const;
    std::int32_t screenAdjustment() const;
    float gameAngleDirection() const;
    bool fullscreen() const;
    const engine::Size& designSize() const;
    const std::string& scoreType() const;
    const std::string& shareScreen() const;
    const std::string& applicationName() const;
    const std::string& resetText() const;
    const std::string& notEnoughCurrencyText() const;
    const std::string& userId() const;

    // Stores a different size and tells the owner; the same size changes nothing.
    void setDesignSize(float width, float height);

    const PlatformValues& platformValues() const { return platformValues_; }
    // The text of a key for a platform: none when the platform has no values,
    // the empty text when it lacks the key.
    std::optional<std::string> platformSpecificValue(const std::string& platform, const std::string& key) const;

    // The first child SDK record of that platform, group and SDK id, in child order.
    std::shared_ptr<QVModelSdk> findSdk(const std::string& platform, const std::string& groupId,
                                        const std::string& sdkId) const;

    const GameplayDefaults& gameplayDefaults() const { return gameplayDefaults_; }

private:
    void createAttributes();
    void bindAttributes();
    void readPlatformValues(const QVMessagePackMap& map);

    QVAttributeString* zrVersion_ = nullptr;
    QVAttributeUInt* lastId_ = nullptr;
    QVAttributeOrientation* orientation_ = nullptr;
    QVAttributeScreenAdjustment* screenAdjustment_ = nullptr;
    QVAttributeFloat* gameAngleDirection_ = nullptr;
    QVAttributeSize* designSize_ = nullptr;
    QVAttributeString* scoreType_ = nullptr;
    QVAttributeString* shareScreen_ = nullptr;
    QVAttributeString* applicationName_ = nullptr;
    QVAttributeString* resetText_ = nullptr;
    QVAttributeString* notEnoughCurrencyText_ = nullptr;
    QVAttributeString* userId_ = nullptr;
    QVAttributeBool* fullscreen_ = nullptr;

    PlatformValues platformValues_;
    GameplayDefaults gameplayDefaults_;
};
