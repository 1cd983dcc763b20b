#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "QVMediaImage.h"
#include "QVMeshGeometry.h"
#include "QVPackMeshFile.h"
#include "QVShaderSources.h"
#include "components/SignalGraph.h"
#include "engine/2d/SpriteFrame.h"
#include "engine/2d/SpriteFrameCache.h"
#include "engine/renderer/Texture2D.h"
#include "model/QVAttributeString.h"
#include "model/attributes/QVAttributeBool.h"
#include "model/attributes/QVAttributeSize.h"
#include "model/components/effects/QVModelComponentGraphicsSettings.h"
#include "model/resources/media/QVModelMesh.h"
#include "model/resources/media/QVModelSprite.h"
#include "model/resources/media/QVModelSpriteContainer.h"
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

    // A registered picture written where the player finds its image file, and
    // put in the sprite-frame cache as a loaded atlas would put it.
    std::shared_ptr<QVModelSpriteContainer> picture(const std::string& name, const QVMediaImage& image) {
        auto sprite = registered<QVModelSprite>(name);
        const engine::Size size(static_cast<float>(image.width), static_cast<float>(image.height));
        sprite->attributeAs<QVAttributeSize>("Size")->setValue(size, true);
        sprite->attributeAs<QVAttributeSize>("SourceSize")->setValue(size, true);
        image.writePng(fileFor(sprite->imagePath()));
        if (engine::Texture2D* texture = sprite->getTexture())
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height)),
                sprite->spriteFrameName());
        auto container = registered<QVModelSpriteContainer>(name);
        container->appendChild(sprite);
        return container;
    }

    // The file's path in the test's folder, its folders made.
    std::string fileFor(const std::string& relative) {
        const std::string path = folder_.file(relative);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        return path;
    }

    // A running world of that name whose model a test may set up first.
    QVScreenScene3D* runWorld(const std::shared_ptr<QVModelScene>& scene) { return run(scene); }

    // A running world whose graphics settings ask for smooth or crisp textures.
    QVScreenScene3D* runWorldFiltering(bool smooth) {
        auto scene = addScene("World");
        auto settings = QVModel::makeModel<QVModelComponentGraphicsSettings>("Graphics");
        settings->attributeAs<QVAttributeBool>("Image Filtering")->setValue(smooth, true);
        scene->appendChild(settings);
        return run(scene);
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};
