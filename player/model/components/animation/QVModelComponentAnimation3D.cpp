/*
 * Builds the 3D model component's attributes from one table and reads them back through getters.
 * When the component is newly made, its texture is kept out of atlases. After connections are
 * read, a mesh found among the children is moved into the "Mesh" reference. The texture and mesh
 * getters return the referenced models; the others return each attribute's current value.
 */
#include "model/components/animation/QVModelComponentAnimation3D.h"

#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeColor.h"
#include "model/attributes/QVAttributeFloat.h"
#include "model/attributes/QVAttributePoint.h"
#include "model/attributes/QVAttributeStringList.h"
#include "model/attributes/QVAttributeVector3D.h"
#include "model/references/QVAttributeMesh.h"
#include "model/components/QVTextureAttribute.h"
#include "model/references/QVAttributeSprite.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSpriteContainer.h"

// The texture, its scale and offset, and the mesh are the only rows marked overridable, each with
// no variance and no port. "Alpha Test Threshold" starts at 0.5 within 0 to 1, and both shadow
// flags start true. Colour starts at 255 on all channels, texture scale at 1 by 1, and scale at 1
// on all three axes.
const QVAttributeRow QVModelComponentAnimation3D::kAttributes[] = {
    {"Texture", &QVModelComponentAnimation3D::texture_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Texture Scale", &QVModelComponentAnimation3D::textureScale_, engine::Vec2(1.0f, 1.0f), {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Texture Offset", &QVModelComponentAnimation3D::textureOffset_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Subscene Component", &QVModelComponentAnimation3D::subsceneComponent_},
    {"Assigned Texture Name", &QVModelComponentAnimation3D::assignedTextureName_},
    {"Color", &QVModelComponentAnimation3D::color_, engine::Color4F(255.0f, 255.0f, 255.0f, 255.0f)},
    {"Enabled", &QVModelComponentAnimation3D::enabled_, QVPort::Input},
    {"Mesh", &QVModelComponentAnimation3D::mesh_, {}, {}, QVVariance::No, QVPort::None, QVAttributeFlags::Overridable},
    {"Material", &QVModelComponentAnimation3D::material_},
    {"Blending", &QVModelComponentAnimation3D::blending_},
    {"Cast Shadow", &QVModelComponentAnimation3D::castShadow_, true},
    {"Receive Shadow", &QVModelComponentAnimation3D::receiveShadow_, true},
    {"2 Sided", &QVModelComponentAnimation3D::twoSided_},
    {"Alpha Test", &QVModelComponentAnimation3D::alphaTest_},
    {"Alpha Test Threshold", &QVModelComponentAnimation3D::alphaTestThreshold_, 0.5, {0.0, 1.0}},
    {"Incandescence", &QVModelComponentAnimation3D::incandescence_},
    {"Specular Intensity", &QVModelComponentAnimation3D::specularIntensity_},
    {"Specular Hardness", &QVModelComponentAnimation3D::specularHardness_},
    {"Position", &QVModelComponentAnimation3D::position_},
    {"Rotation", &QVModelComponentAnimation3D::rotation_},
    {"Scale", &QVModelComponentAnimation3D::scale_, engine::Vec3(1.0f, 1.0f, 1.0f)},
};

QVModelComponentAnimation3D::QVModelComponentAnimation3D(const std::string& name) : QVModelIdentity(name) {
    QVAttributeRow::createAll(*this, kAttributes);
    // keepOutOfAtlas runs only here, after createAll has set texture_; the copy constructor does
    // not call it.
    keepOutOfAtlas(*texture_);
}

QVModelComponentAnimation3D::QVModelComponentAnimation3D(const QVModelComponentAnimation3D& source) : QVModelIdentity(source) {
    QVAttributeRow::bindAll(*this, kAttributes);
}

std::shared_ptr<QVModelSpriteContainer> QVModelComponentAnimation3D::texture() const { return texture_->sprite(); }
engine::Vec2 QVModelComponentAnimation3D::textureScale() const { return textureScale_->value(); }
engine::Vec2 QVModelComponentAnimation3D::textureOffset() const { return textureOffset_->value(); }
std::shared_ptr<QVModelMesh> QVModelComponentAnimation3D::mesh() const { return mesh_->model(); }
const engine::Color4F& QVModelComponentAnimation3D::color() const { return color_->value(); }
const std::string& QVModelComponentAnimation3D::material() const { return material_->value(); }
engine::Vec3 QVModelComponentAnimation3D::position() const { return position_->value(); }
engine::Vec3 QVModelComponentAnimation3D::rotation() const { return rotation_->value(); }
engine::Vec3 QVModelComponentAnimation3D::scale() const { return scale_->value(); }
bool QVModelComponentAnimation3D::castShadow() const { return castShadow_->value(); }
bool QVModelComponentAnimation3D::receiveShadow() const { return receiveShadow_->value(); }
bool QVModelComponentAnimation3D::twoSided() const { return twoSided_->value(); }
bool QVModelComponentAnimation3D::alphaTest() const { return alphaTest_->value(); }
float QVModelComponentAnimation3D::alphaTestThreshold() const { return alphaTestThreshold_->value(); }
float QVModelComponentAnimation3D::incandescence() const { return incandescence_->value(); }
float QVModelComponentAnimation3D::specularIntensity() const { return specularIntensity_->value(); }
float QVModelComponentAnimation3D::specularHardness() const { return specularHardness_->value(); }
const std::string& QVModelComponentAnimation3D::blending() const { return blending_->value(); }

// Returns the model as a mesh only when its type reports that it is a mesh or a kind of one. A
// null input or a model of another kind gives null, so the static cast never meets a model of
// another kind.
std::shared_ptr<QVModelMesh> asModelMesh(const std::shared_ptr<QVModel>& model) {
    if (!model || !model->isKindOf(QVModelMesh::staticTypeId())) return nullptr;
    return std::static_pointer_cast<QVModelMesh>(model);
}

// Reads connections through the base first, then takes the first child that is a mesh. That mesh
// is set as the "Mesh" reference and erased from the children, so afterwards it is reached through
// the reference rather than the child list.
void QVModelComponentAnimation3D::unpackConnections(const QVMessagePackMap& map) {
    QVModel::unpackConnections(map);
    std::shared_ptr<QVModelMesh> mesh;
    // Stops at the first mesh child; any later mesh children stay children.
    for (const auto& child : children())
        if ((mesh = asModelMesh(child))) break;
    // With no mesh child, the reference keeps whatever it held.
    if (!mesh) return;
    mesh_->setModel(mesh);
    eraseChild(mesh);
}
