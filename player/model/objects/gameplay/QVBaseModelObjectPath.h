#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Size.h"
#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/objects/QVModelObjectAsset.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeStringList;

// Generated half: carries the objects of an asset along a list of points. The points are
// kept in the attributes record under "points", an array of (x, y) float pairs.
class QVBaseModelObjectPath : public QVModelObjectAsset {
public:
    explicit QVBaseModelObjectPath(const std::string& name);
    QVBaseModelObjectPath(const QVBaseModelObjectPath& source);

    void registerKeys() const override;
    void pack(QVMessagePackMap& map) const override;
    // A record without "points" keeps the points; a malformed one raises the MessagePack
    // type error and leaves them as they were.
    void unpack(const QVMessagePackMap& map) override;
    engine::Size getContentSizeAt(float) const override { return engine::Size(30.0f, 30.0f); }

    bool getKeepVelocity() const;
    bool getImageDirection() const;
    // "kAll", "kCharacter", "kAssets" or another text.
    const std::string& getAffectedAsset() const;
    // "Object Asset" as an asset id; 0 when the text does not begin with a number.
    std::uint32_t getObjectAssetId() const;
    const std::string& getObjectAsset() const;

    std::vector<engine::Vec2> points;

    QVAttributeFloat* searchRadius() const { return searchRadius_; }
    QVAttributeFloat* speed() const { return speed_; }
    QVAttributeFloat* attractionForce() const { return attractionForce_; }
    // "kPlayModeSingle", "kPlayModeLoop", "kPlayModePingPong" or another text.
    QVAttributeStringList* playMode() const { return playMode_; }
    // "kFlip" or another text.
    QVAttributeStringList* imageTransition() const { return imageTransition_; }

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeFloat* searchRadius_ = nullptr;
    QVAttributeFloat* speed_ = nullptr;
    QVAttributeFloat* attractionForce_ = nullptr;
    QVAttributeBool* keepVelocity_ = nullptr;
    QVAttributeBool* imageDirection_ = nullptr;
    QVAttributeStringList* playMode_ = nullptr;
    QVAttributeStringList* affectedAsset_ = nullptr;
    QVAttributeStringList* objectAsset_ = nullptr;
    QVAttributeStringList* imageTransition_ = nullptr;
};
