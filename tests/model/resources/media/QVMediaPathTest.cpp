/*
 * Checks the file paths that media models build from their ids. Each path is a directory per media
 * kind, then a prefix, then "_ID" and the id in full unsigned decimal, then an extension. The
 * prefix is the class name or "atlas". A mesh takes its extension from its Extension attribute. An
 * extension of letters, digits and underscores is used as given. Any other extension gives an
 * empty path and exactly one log line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "model/QVAttributeString.h"
#include "model/QVModelController.h"
#include "model/resources/media/QVMediaPath.h"
#include "model/resources/media/QVModelAtlas.h"
#include "model/resources/media/QVModelFont.h"
#include "model/resources/media/QVModelKeyframeAnimation.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSound.h"
#include "support/LogCapture.h"

namespace {
template <class T>
std::shared_ptr<T> modelWithId(std::uint32_t id) {
    // The model gets an empty name and its id is set directly, so the path depends only on the id
    // passed in.
    auto model = QVModel::makeModel<T>("");
    model->setId(id);
    return model;
}

// kind labels failure messages, and path builds a fresh model with the given id and returns the
// path under test.
struct FileNameCase {
    const char* kind;
    std::uint32_t id;
    std::function<std::string(std::uint32_t)> path;
    const char* expected;
};

// Each wrapper creates a new model per call, so cases do not share state.
std::string soundPath(std::uint32_t id) { return modelWithId<QVModelSound>(id)->soundPath(); }
std::string fontPath(std::uint32_t id) { return modelWithId<QVModelFont>(id)->fontPath(); }
std::string atlasImagePath(std::uint32_t id) { return modelWithId<QVModelAtlas>(id)->imagePath(); }
std::string atlasFramesPath(std::uint32_t id) { return modelWithId<QVModelAtlas>(id)->framesPath(); }
std::string meshPath(std::uint32_t id) { return modelWithId<QVModelMesh>(id)->meshPath(); }
std::string animationPath(std::uint32_t id) { return modelWithId<QVModelKeyframeAnimation>(id)->animationPath(); }

std::string meshPathWithExtension(const std::string& extension) {
    // The mesh id is fixed at 12, so only the extension varies between calls.
    auto mesh = modelWithId<QVModelMesh>(12);
    mesh->attributeAsString("Extension")->setValue(extension);
    return mesh->meshPath();
}
}  // namespace

TEST(QVMediaPath, FilesAreNamedByTheFullUnsignedModelId) {
    const FileNameCase cases[] = {
        {"sound", 7, soundPath, "data/sounds/QVModelSound_ID7.mp3"},
        {"sound", 4294967295u, soundPath, "data/sounds/QVModelSound_ID4294967295.mp3"},
        {"font", 7, fontPath, "data/fonts/QVModelFont_ID7.fnt"},
        {"font", 0, fontPath, "data/fonts/QVModelFont_ID0.fnt"},
        {"atlas image", 3, atlasImagePath, "data/atlases/atlas_ID3.png"},
        {"atlas frames", 3, atlasFramesPath, "data/atlases/atlas_ID3.plist"},
        {"atlas frames", 4294967295u, atlasFramesPath, "data/atlases/atlas_ID4294967295.plist"},
        {"mesh", 12, meshPath, "data/meshes/QVModelMesh_ID12.obj"},
        {"mesh", 4294967295u, meshPath, "data/meshes/QVModelMesh_ID4294967295.obj"},
        {"keyframe animation", 9, animationPath, "data/animations/QVModelKeyframeAnimation_ID9.pack_animation"},
        {"keyframe animation", 4294967295u, animationPath,
         "data/animations/QVModelKeyframeAnimation_ID4294967295.pack_animation"},
    };
    for (const FileNameCase& c : cases) EXPECT_EQ(c.path(c.id), c.expected) << c.kind << " " << c.id;
}

TEST(QVMediaPath, AMeshExtensionOfLettersAndDigitsReachesThePath) {
    EXPECT_EQ(meshPathWithExtension("c3b"), "data/meshes/QVModelMesh_ID12.c3b");
    EXPECT_EQ(meshPathWithExtension("FBX"), "data/meshes/QVModelMesh_ID12.FBX");
    // An empty extension is accepted and leaves the path ending in a dot.
    EXPECT_EQ(meshPathWithExtension(""), "data/meshes/QVModelMesh_ID12.");
    EXPECT_EQ(meshPathWithExtension("pack_mesh"), "data/meshes/QVModelMesh_ID12.pack_mesh");
}

TEST(QVMediaPath, AMeshExtensionThatIsNotPlainLeavesNoPathAndIsLogged) {
    // Each rejected extension has a path separator, a dot, a space, a newline or bytes outside
    // ASCII.
    for (const char* extension : {"../../etc/passwd", "obj/x", "o.bj", "ob j", "obj\n", "\xc3\xa9"}) {
        LogCapture log;
        EXPECT_EQ(meshPathWithExtension(extension), "") << extension;
        // ASSERT stops the case before lines()[0] is read from an empty list.
        ASSERT_EQ(log.lines().size(), 1u) << extension;
        EXPECT_EQ(log.lines()[0], "QVBaseModelMesh::meshPath - model 12 has no plain file extension, "
                                  "its file counts as missing");
    }
}
