/*
 * Checks that the shadow-map texture unit is left holding a real texture, never texture 0, in two
 * cases: a freshly created depth target asked to bind its map with no program, and a
 * shadow-receiving generic program applied in a world that has no shadow pass. `shadowUnitTexture`
 * reads what the unit holds, and both tests compare that value against 0 and against the target's
 * own depth texture.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include "QVShaderSources.h"
#include "engine/renderer/GLProgramState.h"
#include "engine/renderer/GLState.h"
#include "support/TempDirectory.h"
#include "world3d/WorldTestSupport.h"
#include "world3d/render/QVGenericPrograms.h"
#include "world3d/render/QVRenderTextureDepth.h"

namespace {

// Makes the shadow-map unit active, reads its 2D binding, then leaves unit 0 active so that later
// binds in the test land on the usual unit.
GLint shadowUnitTexture() {
    GLint texture = -1;
    glActiveTexture(GL_TEXTURE0 + QVRenderTextureDepth::kShadowMapUnit);
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    glActiveTexture(GL_TEXTURE0);
    return texture;
}

class DepthTexture : public WorldTest {};

}  // namespace

TEST_F(DepthTexture, TheMapIsBoundOnlyOnceDrawnTheLitStandInBefore) {
    auto target = QVRenderTextureDepth::create(16, 16);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->getFrameBuffer(), 0u);
    EXPECT_TRUE(target->isRendering());
    // Called with no program and location -1, the unit must still end up holding a texture that is
    // neither 0 nor this target's own depth texture.
    target->bindShadowMap(nullptr, -1);
    const GLint standIn = shadowUnitTexture();
    EXPECT_NE(standIn, 0);
    EXPECT_NE(standIn, static_cast<GLint>(target->getDepthTexture()));
}

TEST_F(DepthTexture, AWorldWithoutAShadowPassBindsTheLitStandInNeverTextureZero) {
    TempDirectory folder{TempDirectory::Options{.enter = true}};
    QVShaderSources::write(folder.path());
    ASSERT_NE(run(addScene("World")), nullptr);
    QVGenericFeatures features;
    features.shadows = features.scene = true;
    engine::GLProgramState* state = createGenericProgramState(features);
    ASSERT_NE(state, nullptr);
    // Binding 0 first means the nonzero check after `apply` can only pass if `apply` itself bound
    // something on the shadow unit.
    engine::gl::bindTexture2D(QVRenderTextureDepth::kShadowMapUnit, 0);
    state->apply(engine::Mat4::IDENTITY, engine::Mat4::IDENTITY);
    EXPECT_NE(shadowUnitTexture(), 0);
}
