/*
 * Both constructors only pass their argument on to QVModelIdentity.
 */
#include "model/resources/media/QVModelMesh.h"

QVModelMesh::QVModelMesh(const std::string& name) : QVModelIdentity(name) {}

QVModelMesh::QVModelMesh(const QVModelMesh& source) : QVModelIdentity(source) {}
