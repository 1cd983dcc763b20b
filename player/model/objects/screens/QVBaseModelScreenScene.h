#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"
#include "model/QVAttributeRow.h"
#include "model/objects/screens/QVModelScreen.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeFrameEdgeState;
class QVAttributePoint;
class QVAttributeRect;
class QVModelComponentDeletionThreshold;
class QVModelComponentForcedMovement;
class QVModelLevelSection;
class QVModelScreenScene;

// One 2D game world: a screen whose children are the world's fixed objects, its level
// sections and, optionally, a forced-movement and a deletion-threshold component that
// override its speed and deletion settings. Its attributes hold the physics and speed
// settings, the camera's smoothing and frame, and how far away objects are deleted.
class QVBaseModelScreenScene : public QVModelScreen {
public:
    explicit QVBaseModelScreenScene(const std::string& name);
    // The section list and the components start empty; the clone's children refill them.
    QVBaseModelScreenScene(const QVBaseModelScreenScene& source);

    // After the children are read, the components are the first child of each kind.
    void unpackConnections(const QVMessagePackMap& map) override;
    // Cloned children are followed by the re-linking of the group characters.
    void copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) override;
    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;
    // Also true for a direct child of one of the level sections.
    bool containsModel(const QVModel* model) const override;
    // The world's own objects, then those of each level section in section order.
    std::vector<std::shared_ptr<QVModelObject>> objects() const override;

    engine::Vec2 getGravity() const;
    // The forced-movement component's forces when there is one, else the world's own.
    float getGameSpeedMin() const;
    float getGameSpeedMax() const;
    float getSpeedIncrease() const;
    // The deletion-threshold component's values when there is one, else the world's own.
    float getBackDeletionThreshold() const;
    float getSidesDeletionThreshold() const;
    float getFriction() const;
    float getVelocityDrag() const;
    float getBounce() const;
    float getScoreMultiplier() const;
    float getGameDirection() const;
    float getCameraSmooth() const;
    bool getAlignCameraBorders() const;
    engine::Rect getObjectFrameRect() const;
    // The state of frame edge 0 to 3; 0 for any larger index.
    int getObjectFrameState(unsigned index) const;

    const std::vector<std::shared_ptr<QVModelLevelSection>>& levelSections() const { return levelSections_; }
    const std::shared_ptr<QVModelComponentForcedMovement>& forcedMovement() const { return forcedMovement_; }
    const std::shared_ptr<QVModelComponentDeletionThreshold>& deletionThreshold() const { return deletionThreshold_; }

    QVAttributePoint* gravityAttribute() const { return gravity_; }
    QVAttributeFloat* timeWarpAttribute() const { return timeWarp_; }
    QVAttributeRect* objectFrameRectAttribute() const { return objectFrameRect_; }

    // The first registered world of exactly class QVModelScreenScene with that key; a new
    // registered one with that key when none has it.
    static std::shared_ptr<QVModelScreenScene> screenSceneForKey(const std::string& key);

private:
    // Gives every group of a section other than the initial one the initial section's
    // characters in place of its own characters of the same depth.
    void relinkGroupCharacters();

    static const QVAttributeRow kAttributes[];

    QVAttributePoint* gravity_ = nullptr;
    QVAttributeFloat* timeWarp_ = nullptr;
    QVAttributeFloat* gameSpeedMin_ = nullptr;
    QVAttributeFloat* gameSpeedMax_ = nullptr;
    QVAttributeFloat* speedIncrease_ = nullptr;
    QVAttributeFloat* friction_ = nullptr;
    QVAttributeFloat* velocityDrag_ = nullptr;
    QVAttributeFloat* bounce_ = nullptr;
    QVAttributeFloat* scoreMultiplier_ = nullptr;
    QVAttributeFloat* gameDirection_ = nullptr;
    QVAttributeFloat* cameraSmooth_ = nullptr;
    QVAttributeBool* alignCameraBorders_ = nullptr;
    QVAttributeFloat* backDeletionThreshold_ = nullptr;
    QVAttributeFloat* sidesDeletionThreshold_ = nullptr;
    QVAttributeRect* objectFrameRect_ = nullptr;
    QVAttributeFrameEdgeState* objectFrameState1_ = nullptr;
    QVAttributeFrameEdgeState* objectFrameState2_ = nullptr;
    QVAttributeFrameEdgeState* objectFrameState3_ = nullptr;
    QVAttributeFrameEdgeState* objectFrameState4_ = nullptr;

    std::shared_ptr<QVModelComponentForcedMovement> forcedMovement_;
    std::shared_ptr<QVModelComponentDeletionThreshold> deletionThreshold_;
    std::vector<std::shared_ptr<QVModelLevelSection>> levelSections_;
};
