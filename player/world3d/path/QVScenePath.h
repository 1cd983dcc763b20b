#pragma once

#include <list>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Mat4.h"
#include "engine/math/Plane.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Node.h"
#include "world3d/path/QVPathSection.h"

class QVEntityCc;
class QVModelLevelBorder;
class QVModelLevelSection;
class QVScreenScene3D;

// The path a 3D world is laid along: level sections one after the other, each
// a chain of Bezier segments through its level borders, starting where the
// previous one ended. An anchor travels along it at the world's speed; the
// path adds sections while less than the look-ahead lies ahead and drops the
// oldest once it lies far enough behind. All lengths are in world units.
class QVScenePath : public engine::Node {
public:
    // A new autoreleased path of the world, choosing among the sections given (muted ones never).
    static QVScenePath* create(QVScreenScene3D* scene, const std::vector<std::shared_ptr<QVModelLevelSection>>& models);

    // Lays the first section: the stored destination when it is a candidate, else the first candidate.
    void start();
    // Advances the anchor, adds at most one section and drops at most one.
    void update(float dt) override;

    // Adds the candidate of that name now, or queues it.
    void requestSection(const std::string& name, bool queued);
    void addSection(const std::shared_ptr<QVModelLevelSection>& model, bool isFirst);
    void purgeFirstSection();
    // The candidates that may be added next, in candidate order; empty when none ever can.
    std::vector<std::shared_ptr<QVModelLevelSection>> selectableSections();

    const engine::Vec3& getAnchorPosition() const { return anchorPosition_; }
    const engine::Quaternion& getAnchorRotation() const { return anchorRotation_; }
    float getPathPosition() const { return pathPosition_; }
    void setPathPosition(float position) { pathPosition_ = position; }
    bool isAutoPositionUpdate() const { return autoPositionUpdate_; }
    void setAutoPositionUpdate(bool automatic) { autoPositionUpdate_ = automatic; }
    float remainingDistance() const { return remainingDistance_; }

    // Position and look rotation at a path distance; false, with the outputs untouched, off the path.
    bool getTransformAtDistance(float distance, engine::Vec3& position, engine::Quaternion& rotation,
                                bool keepHeight) const;
    engine::Vec3 getPathTangent() const;
    engine::Vec2 getPathSize() const;
    // Along its own section, or along the whole path when asked or when it belongs to none.
    float getDistanceOnPath(const QVEntityCc* entity, bool wholePath) const;
    float getDistanceOfPoint(const engine::Vec3& point) const;
    engine::Plane getGroundPlane() const;

    // Look-ups by section id (never 0) or root node; empty, null or 0 for none.
    bool containsSection(int id) const { return findSectionQuietly(id) != nullptr; }
    std::string getSectionName(int id) const;
    engine::Node* getSectionNode(int id) const;
    bool hasSectionNode(const engine::Node* node) const { return getSectionIdOfNode(node) != 0; }
    int getSectionIdOfNode(const engine::Node* node) const;
    int getCurrentSectionId() const;
    std::string getCurrentSectionName() const;
    // Logs a warning when there is none.
    const QVPathSection* findSection(int id) const;

    const std::vector<QVPathSection>& sections() const { return sections_; }
    unsigned currentSection() const { return currentSection_; }
    const std::vector<std::shared_ptr<QVModelLevelSection>>& candidates() const { return candidates_; }

private:
    QVScenePath(QVScreenScene3D* scene, const std::vector<std::shared_ptr<QVModelLevelSection>>& models);

    // Where a distance lies: section, segment and curve parameter.
    struct PathPlace {
        unsigned section = 0;
        unsigned segment = 0;
        float t = 0.0f;
        bool valid = false;
    };
    // From the current section and segment, each moving on by one at most (as the anchor does).
    PathPlace locate(float distance) const;
    engine::Vec3 positionAtDistance(float distance);

    float buildSectionPath(const std::shared_ptr<QVModelLevelSection>& model);
    void advanceSpace(const QVModelLevelSection& model, bool atStart);
    // A border's translation × rotation (× scale when asked), without the path transform.
    engine::Mat4 borderLocalTransform(const QVModelLevelBorder& border, bool withScale) const;
    std::shared_ptr<QVModelLevelSection> nextSectionToAdd();
    std::shared_ptr<QVModelLevelSection> sectionAfterLast(
        const std::vector<std::shared_ptr<QVModelLevelSection>>& selectable) const;
    void addOneSection();
    void turnAnchor();
    void dropPassedSection();
    void reportSectionChange();
    void spawnMissingCharacter();
    const QVPathSection* findSectionQuietly(int id) const;

    bool autoPositionUpdate_ = true;
    std::vector<QVPathSection> sections_;
    unsigned currentSection_ = 0;
    int nextSectionId_ = 1;
    QVScreenScene3D* scene_;
    float remainingDistance_ = 0.0f;
    float addingThreshold_ = 0.0f;
    float pathPosition_ = 0.0f;
    float lastPathPosition_ = 0.0f;
    engine::Vec3 anchorPosition_;
    engine::Vec3 previousAnchorPosition_;
    engine::Quaternion anchorRotation_;
    std::vector<std::shared_ptr<QVModelLevelSection>> candidates_;
    std::list<std::shared_ptr<QVModelLevelSection>> pendingSections_;
    engine::Mat4 pathTransform_;
    int lastReportedSectionId_ = -1;
    std::string lastReportedSectionName_;
};
