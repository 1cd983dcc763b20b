#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "QVMeshGeometry.h"
#include "QVPackMeshFile.h"
#include "QVShaderSources.h"
#include "components/SignalGraph.h"
#include "model/QVAttributeString.h"
#include "model/resources/media/QVModelMesh.h"
#include "support/TempDirectory.h"
#include "world3d/WorldTestSupport.h"

// A window, a running 3D world when a test asks for one, the generic shaders
// and the media the game-data writer makes, in a folder the test runs in.
class MediaTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        if (IsSkipped()) return;
        QVShaderSources::write(folder_.path());
    }

    // A "pack_mesh" box mesh of that size around the origin, registered.
    std::shared_ptr<QVModelMesh> boxMesh(const std::string& name, float size = 1.0f) {
        auto mesh = registered<QVModelMesh>(name);
        mesh->attributeAs<QVAttributeString>("Extension")->setValue("pack_mesh", true);
        QVPackMeshFile::from(QVMeshGeometry::box(size, size, size)).write(folder_.file(mesh->meshPath()));
        return mesh;
    }

    // The file's path in the test's folder, its folders made.
    std::string fileFor(const std::string& relative) {
        const std::string path = folder_.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return path;
    }

    // A running world of that name whose model a test may set up first.
    QVScreenScene3D* runWorld(const std::shared_ptr<QVModelScene>& scene) { return run(scene); }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};
