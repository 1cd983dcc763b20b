#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "engine/3d/Mesh.h"
#include "engine/3d/Sprite3D.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/RenderSceneTest.h"
#include "engine/scene/Camera.h"

// A running scene seen by a perspective camera (flag USER1) at (0, 0, 40)
// looking down -z at the origin: the 200 x 100 window's centre pixel shows the
// origin, and one unit at z = 0 is about 2.2 pixels.
class Scene3DTest : public RenderSceneTest {
protected:
    void SetUp() override {
        RenderSceneTest::SetUp();
        if (IsSkipped()) return;
        camera = engine::Camera::createPerspective(60.0f, 2.0f, 1.0f, 200.0f);
        camera->setCameraFlag(engine::CameraFlag::USER1);
        camera->setDepth(1);
        camera->setPosition3D(engine::Vec3(0, 0, 40));
        camera->lookAt(engine::Vec3(0, 0, 0));
        scene->addChild(camera);
    }

    // Adds the node to the scene for the 3D camera only.
    template <class N>
    N* show(N* node) {
        scene->addChild(node);
        node->setCameraMask(static_cast<unsigned short>(engine::CameraFlag::USER1));
        return node;
    }

    engine::Camera* camera = nullptr;
};

// A square mesh of the side in the x-y plane around the origin, facing +z,
// with texture coordinates.
inline engine::Mesh* squareMesh(float side) {
    using engine::GLProgram;
    using engine::MeshVertexAttrib;
    float h = side / 2;
    std::vector<float> vertices = {-h, -h, 0, 0, 1, h, -h, 0, 1, 1, h, h, 0, 1, 0, -h, h, 0, 0, 0};
    return engine::Mesh::create(vertices, 5, {0, 1, 2, 0, 2, 3},
                                {MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_POSITION, 3),
                                 MeshVertexAttrib::floats(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2)});
}

// A 3D sprite of one square mesh in a colour.
inline engine::Sprite3D* squareSprite(float side, engine::Color3B color, float z = 0.0f) {
    engine::Sprite3D* sprite = engine::Sprite3D::create();
    sprite->addMesh(squareMesh(side));
    sprite->setColor(color);
    sprite->setPositionZ(z);
    return sprite;
}
