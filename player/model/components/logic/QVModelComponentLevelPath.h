/*
 * Declares the level-path component, default name "Move Path", with two 3D vector inputs for
 * position and rotation and two matching outputs. Each pointer is null by default until the
 * constructors hand kAttributes to QVAttributeRow, and no getters are declared.
 */
#pragma once

#include <string>

#include "model/QVAttributeRow.h"
#include "model/QVModelIdentity.h"
#include "model/resources/QVModelComponent.h"

class QVAttributeVector3D;

// Maps a position and rotation onto the scene's level path and sends the mapped values.
class QVModelComponentLevelPath : public QVModelIdentity<QVModelComponentLevelPath, QVModelComponent> {
public:
    static constexpr const char* kClassName = "QVModelComponentLevelPath";
    static constexpr const char* kDefaultName = "Move Path";

    explicit QVModelComponentLevelPath(const std::string& name);
    QVModelComponentLevelPath(const QVModelComponentLevelPath& source);

private:
    static const QVAttributeRow kAttributes[];

    QVAttributeVector3D* position_ = nullptr;
    QVAttributeVector3D* rotation_ = nullptr;
    QVAttributeVector3D* positionOut_ = nullptr;
    QVAttributeVector3D* rotationOut_ = nullptr;
};
