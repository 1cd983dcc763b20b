/*
 * Mesh facts read before opening the file: extension, skin flag, hashes, UV count and UV1 action.
 * Each getter returns an empty or zero value when its attribute is missing, and the path combines
 * the id with the extension.
 */
#include "model/resources/media/QVBaseModelMesh.h"

#include "model/QVAttributeNames.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeUInt.h"
#include "model/resources/media/QVMediaPath.h"

namespace {
// Missing attribute reads as empty text.
std::string textOf(const QVAttributeString* attribute) { return attribute ? attribute->value() : std::string(); }
}  // namespace

QVBaseModelMesh::QVBaseModelMesh(const std::string& name)
    : QVModel(name),
      extension_(new QVAttributeString("Extension"_name, this)),
      hasSkin_(new QVAttributeBool("Has Skin"_name, this)),
      meshHash_(new QVAttributeString("Mesh Hash"_name, this)),
      skinHash_(new QVAttributeString("Skin Hash"_name, this)),
      uvsCount_(new QVAttributeUInt("UVs Count"_name, this)),
      uv1ActionType_(new QVAttributeUVActionType("UV1 Action Type"_name, this)) {
    // New meshes default to the "obj" extension.
    extension_->setValue("obj", true);
}

// Pointers are found by attribute name on the copy.
QVBaseModelMesh::QVBaseModelMesh(const QVBaseModelMesh& source)
    : QVModel(source),
      extension_(attributeAs<QVAttributeString>("Extension")),
      hasSkin_(attributeAs<QVAttributeBool>("Has Skin")),
      meshHash_(attributeAs<QVAttributeString>("Mesh Hash")),
      skinHash_(attributeAs<QVAttributeString>("Skin Hash")),
      uvsCount_(attributeAs<QVAttributeUInt>("UVs Count")),
      uv1ActionType_(attributeAs<QVAttributeUVActionType>("UV1 Action Type")) {}

std::string QVBaseModelMesh::meshPath() const {
    // The extension comes from the attribute at call time; the last argument names this method to
    // fileNameFromData.
    return QVMediaPath::fileNameFromData("data", "/meshes/QVModelMesh_ID", id(), getExtension(),
                                        "QVBaseModelMesh::meshPath");
}

std::string QVBaseModelMesh::getExtension() const { return textOf(extension_); }
// False both when the flag is off and when the attribute is missing.
bool QVBaseModelMesh::getHasSkin() const { return hasSkin_ && hasSkin_->value(); }
std::string QVBaseModelMesh::getMeshHash() const { return textOf(meshHash_); }
std::string QVBaseModelMesh::getSkinHash() const { return textOf(skinHash_); }
// Missing count reads as 0.
std::uint32_t QVBaseModelMesh::getUVsCount() const { return uvsCount_ ? uvsCount_->value() : 0; }
// Missing action reads as 0, which is not the value 1 that turns on the shader variant.
std::int32_t QVBaseModelMesh::getUV1ActionType() const { return uv1ActionType_ ? uv1ActionType_->value() : 0; }
