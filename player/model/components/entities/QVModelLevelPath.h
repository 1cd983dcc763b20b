#pragma once

#include <memory>
#include <cstdint>
#include <map>
#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/components/entities/QVModelEntity.h"

class QVAttributeBool;
class QVAttributeFloat;
class QVAttributeSprite;
class QVAttributeStringList;
class QVModelSpriteContainer;

// The visible and physical track of a 3D level; its child entities sit at positions along it.
class QVModelLevelPath : public QVModelIdentity<QVModelLevelPath, QVModelEntity> {
public:
    static constexpr const char* kClassName = "QVModelLevelPath";
    static constexpr const char* kDefaultName = "";

    explicit QVModelLevelPath(const std::string& name);
    // A copy starts without children positions: copyChildren carries them over.
    QVModelLevelPath(const QVModelLevelPath& source);

    void registerKeys() const override;
    // Adds "childrenPosMap": child model id to position along the path.
    void pack(QVMessagePackMap& map) const override;
    void unpack(const QVMessagePackMap& map) override;
    // Cloned children take their source's positions under their new ids.
    void copyChildren(const QVModel& source, bool cloneChildren, bool registerCopies, bool silent) override;

    // The position of the child of that id, when it has one; the output is left alone else.
    bool childPosition(std::uint32_t childId, float& position) const;
    const std::map<std::uint32_t, float>& childrenPositions() const { return childrenPositions_; }
    void setChildPosition(std::uint32_t childId, float position) { childrenPositions_[childId] = position; }

    // "kStrip" 0, "kCylinder" 1, "kCubeInside" 2, "kCubeOutside" 3, any other text 4.
    int shape() const;

    std::shared_ptr<QVModelSpriteContainer> texture() const;
    bool physics() const;
    float incandescence() const;
    float specularIntensity() const;
    float specularHardness() const;
    std::string material() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeSprite* texture_ = nullptr;
    QVAttributeStringList* shape_ = nullptr;
    QVAttributeBool* physics_ = nullptr;
    QVAttributeStringList* material_ = nullptr;
    QVAttributeFloat* incandescence_ = nullptr;
    QVAttributeFloat* specularIntensity_ = nullptr;
    QVAttributeFloat* specularHardness_ = nullptr;
    std::map<std::uint32_t, float> childrenPositions_;
};

// The model as a level path when it is exactly one, else none.
std::shared_ptr<QVModelLevelPath> asModelLevelPath(const std::shared_ptr<QVModel>& model);
