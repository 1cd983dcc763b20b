#pragma once

#include <string>

#include "model/QVModel.h"

// Generated half: declares the typed attributes of the class derived from it.
class QVBaseModelMesh : public QVModel {
public:
    explicit QVBaseModelMesh(const std::string& name);
    QVBaseModelMesh(const QVBaseModelMesh& source);
};
