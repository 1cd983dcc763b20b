#include <gtest/gtest.h>

#include <cmath>

#include "engine/2d/Sprite.h"
#include "engine/3d/BillBoard.h"
#include "engine/3d/Scene3DTest.h"
#include "engine/renderer/QuadCommand.h"
#include "engine/renderer/Renderer.h"
#include "engine/renderer/Texture2D.h"

using namespace engine;

namespace {

// A camera at 45 degrees to the x-y plane: it sees a flat square in that plane
// narrowed to about 0.7 of its width, and a turned one at full width.
class BillBoardTest : public Scene3DTest {
protected:
    void SetUp() override {
        Scene3DTest::SetUp();
        if (IsSkipped()) return;
        camera->setPosition3D(Vec3(40 * std::sqrt(0.5f), 0, 40 * std::sqrt(0.5f)));
        camera->lookAt(Vec3(0, 0, 0));
        unsigned char white[4] = {255, 255, 255, 255};
        texture = new Texture2D();
        texture->initWithData(white, 4, Texture2D::PixelFormat::RGBA8888, 1, 1, Size(20, 20));
        texture->autorelease();
    }

    // Lit pixels of the centre row.
    int litWidth() const {
        int lit = 0;
        for (int x = 0; x < 200; ++x)
            if (window.pixel(x, 50)[0] > 128) ++lit;
        return lit;
    }

    Texture2D* texture = nullptr;
};

}  // namespace

TEST_F(BillBoardTest, AFlatSpriteIsForeshortenedByTheAngledCamera) {
    show(Sprite::createWithTexture(texture));
    window.draw();
    // 20 units at 40 units' distance are about 43 pixels face on.
    EXPECT_NEAR(litWidth(), 43 * std::sqrt(0.5f), 4);
}

TEST_F(BillBoardTest, FacesTheCameraAtFullWidth) {
    for (BillBoard::Mode mode : {BillBoard::Mode::VIEW_POINT_ORIENTED, BillBoard::Mode::VIEW_PLANE_ORIENTED}) {
        BillBoard* billboard = show(BillBoard::createWithTexture(texture, mode));
        window.draw();
        EXPECT_NEAR(litWidth(), 43, 3) << static_cast<int>(mode);
        billboard->removeFromParent();
    }
}

TEST_F(BillBoardTest, ChildrenTurnWithIt) {
    BillBoard* billboard = show(BillBoard::create());
    Sprite* child = Sprite::createWithTexture(texture);
    billboard->addChild(child);
    child->setCameraMask(static_cast<unsigned short>(CameraFlag::USER1));
    window.draw();
    EXPECT_NEAR(litWidth(), 43, 3);
}

TEST_F(BillBoardTest, PointOrientedTurnsItsFaceToTheCameraPosition) {
    BillBoard* billboard = show(BillBoard::createWithTexture(texture));
    billboard->setPosition3D(Vec3(0, 10, 0));
    const Vec3 eye = camera->getPosition3D();
    Renderer renderer;
    Camera::setVisitingCamera(camera);
    billboard->visit(&renderer, Mat4::IDENTITY, 0);
    Camera::setVisitingCamera(nullptr);
    const Mat4& drawn = static_cast<QuadCommand*>(renderer.getExecutionOrder().at(0))->getModelView();
    Vec3 face = drawn.getBackVector().getNormalized();
    Vec3 toEye = (eye - Vec3(0, 10, 0)).getNormalized();
    // Its face (+z) points from where it stands to the camera; its x axis
    // stays level, as the camera's does.
    EXPECT_NEAR(face.dot(toEye), 1.0f, 1e-4f);
    EXPECT_NEAR(drawn.getRightVector().getNormalized().y, 0.0f, 1e-4f);
}

TEST_F(BillBoardTest, ItsQuadIsQueuedAsTransparent3DAtItsDepth) {
    BillBoard* billboard = show(BillBoard::createWithTexture(texture));
    Renderer renderer;
    Camera::setVisitingCamera(camera);
    billboard->visit(&renderer, Mat4::IDENTITY, 0);
    Camera::setVisitingCamera(nullptr);
    std::vector<RenderCommand*> queued = renderer.getExecutionOrder();
    ASSERT_EQ(queued.size(), 1u);
    EXPECT_TRUE(queued[0]->is3D());
    EXPECT_TRUE(queued[0]->isTransparent());
    EXPECT_NEAR(queued[0]->getDepth(), 40.0f, 0.01f);
}
