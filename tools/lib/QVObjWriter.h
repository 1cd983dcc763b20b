#pragma once

#include <filesystem>
#include <string>

#include "QVMeshGeometry.h"

// A mesh built in code as ".obj" text: positions, normals and texture
// coordinates when the mesh has them, one face per triangle.
class QVObjWriter {
public:
    static std::string text(const QVMeshGeometry& mesh);
    // Throws std::runtime_error when the file cannot be written.
    static void write(const std::filesystem::path& path, const QVMeshGeometry& mesh);
};
