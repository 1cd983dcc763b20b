#pragma once

#include <memory>
#include <string>

#include "engine/math/Color4F.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeBool;
class QVAttributeColor;
class QVAttributeFloat;
class QVAttributeMesh;
class QVAttributePoint;
class QVAttributeSprite;
class QVAttributeString;
class QVAttributeStringList;
class QVAttributeVector3D;
class QVModelMesh;
class QVModelSpriteContainer;

// A mesh drawn for the owning entity or asset: texture placement, colour, material and blending,
// shadow flags, alpha test, lighting terms and a transform relative to the owner.
class QVModelComponentAnimation3D : public QVModelIdentity<QVModelComponentAnimation3D, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentAnimation3D";
    static constexpr const char* kDefaultName = "3D Model";

    explicit QVModelComponentAnimation3D(const std::string& name);
    QVModelComponentAnimation3D(const QVModelComponentAnimation3D& source);

    // The editor saves the mesh as a child; the first mesh child becomes "Mesh" and leaves
    // the children.
    void unpackConnections(const QVMessagePackMap& map) override;

    std::shared_ptr<QVModelSpriteContainer> texture() const;
    engine::Vec2 textureScale() const;
    engine::Vec2 textureOffset() const;
    std::shared_ptr<QVModelMesh> mesh() const;
    const engine::Color4F& color() const;
    const std::string& material() const;
    engine::Vec3 position() const;
    engine::Vec3 rotation() const;
    engine::Vec3 scale() const;
    bool castShadow() const;
    bool receiveShadow() const;
    bool twoSided() const;
    bool alphaTest() const;
    float alphaTestThreshold() const;
    float incandescence() const;
    float specularIntensity() const;
    float specularHardness() const;
    const std::string& blending() const;

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeSprite* texture_ = nullptr;
    QVAttributePoint* textureScale_ = nullptr;
    QVAttributePoint* textureOffset_ = nullptr;
    QVAttributeBool* subsceneComponent_ = nullptr;
    QVAttributeString* assignedTextureName_ = nullptr;
    QVAttributeColor* color_ = nullptr;
    QVAttributeBool* enabled_ = nullptr;
    QVAttributeMesh* mesh_ = nullptr;
    QVAttributeStringList* material_ = nullptr;
    QVAttributeStringList* blending_ = nullptr;
    QVAttributeBool* castShadow_ = nullptr;
    QVAttributeBool* receiveShadow_ = nullptr;
    QVAttributeBool* twoSided_ = nullptr;
    QVAttributeBool* alphaTest_ = nullptr;
    QVAttributeFloat* alphaTestThreshold_ = nullptr;
    QVAttributeFloat* incandescence_ = nullptr;
    QVAttributeFloat* specularIntensity_ = nullptr;
    QVAttributeFloat* specularHardness_ = nullptr;
    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeVector3D* scale_ = nullptr;
};

class QVModelMesh;

// The model as a mesh model when it is a kind of one, else none.
std::shared_ptr<QVModelMesh> asModelMesh(const std::shared_ptr<QVModel>& model);
