#include "model/resources/media/QVBaseModelMesh.h"

QVBaseModelMesh::QVBaseModelMesh(const std::string& name) : QVModel(name) {}

QVBaseModelMesh::QVBaseModelMesh(const QVBaseModelMesh& source) : QVModel(source) {}
