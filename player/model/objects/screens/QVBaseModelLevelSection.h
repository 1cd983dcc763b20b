#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/QVAttributeRow.h"
#include "model/QVModel.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVModelObject;

// One piece of a level: the placed objects a 2D world or a 3D scene path strings together
// as the player advances, the distance range in which it may appear, and how many rounds
// pass before it is picked again. Its children are placed objects and groups.
class QVBaseModelLevelSection : public QVModel {
public:
    explicit QVBaseModelLevelSection(const std::string& name);
    // Starts with an empty object list; the clone's children refill it.
    QVBaseModelLevelSection(const QVBaseModelLevelSection& source);

    void addChild(const std::shared_ptr<QVModel>& child) override;
    void removeChild(const std::shared_ptr<QVModel>& child) override;
    void removeAllChildren(int argument) override;

    virtual void setMuted(bool muted);
    virtual void setSolo(bool solo);

    bool getInitSection() const;
    bool getSolo() const;
    float getEndDistance() const;
    float getWidth() const;
    // "Play Cooldown" truncated toward zero.
    int getPlayCooldown() const;
    // The object at the index, or none past the end.
    std::shared_ptr<QVModelObject> objectAt(unsigned index) const;
    const std::vector<std::shared_ptr<QVModelObject>>& objectList() const { return objectList_; }

    QVAttributeBool* initSectionAttribute() const { return initSection_; }
    QVAttributeBool* mutedAttribute() const { return muted_; }
    QVAttributeBool* soloAttribute() const { return solo_; }
    QVAttributeFloat* startDistanceAttribute() const { return startDistance_; }
    QVAttributeFloat* endDistanceAttribute() const { return endDistance_; }
    QVAttributeFloat* widthAttribute() const { return width_; }
    QVAttributeFloat* playCooldownAttribute() const { return playCooldown_; }

    // Run-time values of the worlds that pick sections; never saved.
    std::int32_t cooldownCounter = 0;
    float placedDistance = 0.0f;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeBool* initSection_ = nullptr;
    QVAttributeBool* muted_ = nullptr;
    QVAttributeBool* solo_ = nullptr;
    QVAttributeFloat* startDistance_ = nullptr;
    QVAttributeFloat* endDistance_ = nullptr;
    QVAttributeFloat* width_ = nullptr;
    QVAttributeFloat* playCooldown_ = nullptr;
    std::vector<std::shared_ptr<QVModelObject>> objectList_;
};
