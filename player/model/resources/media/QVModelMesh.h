/*
 * Declares the mesh model. QVModelIdentity pairs QVBaseModelMesh with the class name "QVModelMesh"
 * and an empty default name.
 */
#pragma once

#include <string>

#include "model/QVModelIdentity.h"
#include "model/resources/media/QVBaseModelMesh.h"

class QVModelMesh : public QVModelIdentity<QVModelMesh, QVBaseModelMesh> {
public:
    static constexpr const char* kClassName = "QVModelMesh";
    static constexpr const char* kDefaultName = "";

    explicit QVModelMesh(const std::string& name);
    QVModelMesh(const QVModelMesh& source);
};
