#pragma once

#include <cstdint>
#include <string>

#include "model/QVModel.h"
#include "model/attributes/QVAttributeClass.h"
#include "model/attributes/QVBaseAttributeEnum.h"

class QVAttributeBool;
class QVAttributeString;
class QVAttributeUInt;

// Generated half of the mesh model: what the 3D world needs to know of a mesh
// file before it opens it. The model id and "Extension" name the file.
class QVBaseModelMesh : public QVModel {
public:
    // What to do with the second UV set. Only 1 is acted upon: the 3D model
    // component then switches on a shader variant; every other value leaves it off.
    enum UVActionType : std::int32_t {};

    class QVAttributeUVActionType
        : public QVAttributeClass<QVAttributeUVActionType, QVBaseAttributeEnum<UVActionType>,
                                  "QVAttributeUVActionType"> {
    public:
        using QVAttributeClass::QVAttributeClass;
    };

    explicit QVBaseModelMesh(const std::string& name);
    QVBaseModelMesh(const QVBaseModelMesh& source);

    // "data/meshes/QVModelMesh_ID" + id + "." + "Extension"; "" (logged) when
    // the extension is not plain letters and digits.
    virtual std::string meshPath() const;

    std::string getExtension() const;
    bool getHasSkin() const;
    std::string getMeshHash() const;
    std::string getSkinHash() const;
    std::uint32_t getUVsCount() const;
    std::int32_t getUV1ActionType() const;

private:
    QVAttributeString* extension_ = nullptr;
    QVAttributeBool* hasSkin_ = nullptr;
    QVAttributeString* meshHash_ = nullptr;
    QVAttributeString* skinHash_ = nullptr;
    QVAttributeUInt* uvsCount_ = nullptr;
    QVAttributeUVActionType* uv1ActionType_ = nullptr;
};
