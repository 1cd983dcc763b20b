#pragma once

#include <memory>
#include <vector>

#include "objects/QVPObjectAsset.h"

class QVModelObjectPath;

// An invisible polyline that catches objects coming within its search radius
// and carries them from point to point by steering their bodies, once, in a
// loop or back and forth. Riders carry type bit 512 and have their physics
// marked inactive and their gravity off while they ride.
class QVPObjectAssetPath : public QVPObjectAsset {
public:
    enum PlayMode { kPlayModeSingle = 0, kPlayModeLoop = 1, kPlayModePingPong = 2 };
    enum AffectFilter { kAll = 0, kCharacter = 1, kAssets = 2 };
    struct Rider {
        QVPObjectAsset* object = nullptr;
        int pointIndex = 0;
        engine::Vec2 target;
        int direction = 1;
    };
    // The distance at which a rider has reached its target.
    static constexpr float kArrivalDistance = 20.0f;

    static QVPObjectAssetPath* create(const std::shared_ptr<QVModelObject>& model);
    ~QVPObjectAssetPath() override;

    void update(float dt) override;
    void cleanup() override;
    void setState(int state) override;
    void initPhysics(b2World* world, bool skipInert) override { (void)world, (void)skipInert; }
    engine::Rect worldRect() const override;

    void pickUpRiders();
    void moveRiders();
    void releaseRider(QVPObjectAsset* object);
    void removeRider(QVPObjectAsset* object, bool release);
    engine::Vec2 pointPosition(int index) const;

    int playMode() const { return playMode_; }
    int affectFilter() const { return affectFilter_; }
    int objectAssetId() const { return objectAssetId_; }
    bool isBeforeFirstPoint() const { return beforeFirstPoint_; }
    const std::vector<Rider>& riders() const { return riders_; }

    // A leading decimal integer of the text, 0 when it starts with none.
    static int leadingInteger(const std::string& text);

private:
    explicit QVPObjectAssetPath(const std::shared_ptr<QVModelObject>& model);

    std::shared_ptr<QVModelObjectPath> pathModel() const;
    bool accepts(const QVPObjectAsset& object, const QVModelObjectPath& path) const;
    void takeOn(QVPObjectAsset* object);
    // Answers whether the rider is done with the path.
    bool steer(Rider& rider, const QVModelObjectPath& path);
    bool reachTarget(Rider& rider, const QVModelObjectPath& path);
    void releaseAll();

    std::vector<Rider> riders_;
    int playMode_ = kPlayModeSingle;
    int affectFilter_ = kAll;
    bool beforeFirstPoint_ = true;
    int objectAssetId_ = 0;
};
