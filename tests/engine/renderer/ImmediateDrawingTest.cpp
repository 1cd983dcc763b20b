/*
 * Tests that nodes doing their own GL drawing through an ImmediateCommand see the director's
 * model-view stack as it is when their command runs. ShapeNode queues a command whose callback
 * pushes the model-view, turns it, and draws a fan or strip textured with a 1x1 white texture so
 * the colour comes from u_color. VisitingNode, from inside its own draw, pushes and translates the
 * model-view and visits another node with that top as its parent transform. Both tests draw one
 * frame through RenderSceneTest's window and check pixel regions in window pixels from the
 * bottom-left.
 */
#include <gtest/gtest.h>

#include <GL/glew.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/base/Director.h"
#include "engine/base/MatrixStack.h"
#include "engine/renderer/GLProgram.h"
#include "engine/renderer/GLProgramCache.h"
#include "engine/renderer/GLState.h"
#include "engine/renderer/ImmediateCommand.h"
#include "engine/renderer/RenderSceneTest.h"

using engine::Director;
using engine::MATRIX_STACK_TYPE;

namespace {

// Draws its vertices (x, y, u, v) in one primitive through the textured
// "u_color" program, as effect objects draw fans and strips.
class ShapeNode : public engine::Node {
public:
    // The node is initialised, then autoreleased; the scene's addChild keeps it alive afterwards.
    // The vertex list is moved in, four floats per vertex.
    static ShapeNode* create(GLenum primitive, std::vector<float> vertices, engine::Color4F color) {
        auto* node = new ShapeNode();
        node->init();
        node->autorelease();
        node->primitive_ = primitive;
        node->vertices_ = std::move(vertices);
        node->color_ = color;
        return node;
    }
    ~ShapeNode() override {
        if (texture_) glDeleteTextures(1, &texture_);
    }

    // Turns the director's model-view before drawing, as a drawer would.
    float turnDegrees = 0.0f;

    void draw(engine::Renderer* renderer, const engine::Mat4& transform, uint32_t flags) override {
        // The command is a member so its address stays valid until the renderer runs it; it is
        // re-initialised on every draw with the node's global z and transform.
        command_.init(getGlobalZOrder(), transform, flags);
        // The callback runs later, inside render(), so GL work happens there and not during draw.
        command_.func = [this] { drawNow(); };
        renderer->addCommand(&command_);
    }

private:
    void drawNow() {
        // The texture is made on the first run of the command, when GL calls are being made; white
        // with nearest filtering means any texture coordinate gives plain white, leaving u_color
        // as the drawn colour.
        if (!texture_) {
            const unsigned char white[4] = {255, 255, 255, 255};
            glGenTextures(1, &texture_);
            glBindTexture(GL_TEXTURE_2D, texture_);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        }
        Director* director = Director::getInstance();
        // Pushing first lets the pop at the end restore the director's model-view for the commands
        // that run after this one.
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        // Turns about z by turnDegrees: the bar's strip from (0, -5) to (40, 5), turned 90 degrees
        // at (150, 30), covers x 145..155 and y 30..70.
        engine::rotateMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, turnDegrees, engine::Vec3(0, 0, 1));
        engine::GLProgram* program =
            engine::GLProgramCache::getInstance()->getGLProgram(engine::GLProgram::SHADER_NAME_POSITION_TEXTURE_U_COLOR);
        program->use();
        // Called after the rotation so the matrices it uploads include the turn; the upright-strip
        // check depends on this.
        program->setUniformsForBuiltins();
        program->setUniformLocationWith4f(program->getUniformLocation("u_color"), color_.r, color_.g, color_.b, color_.a);
        engine::gl::bindTexture2D(0, texture_);
        // GL_ONE, GL_ZERO writes the source colour as it is, so nothing already in the buffer
        // shows through.
        engine::gl::blendFunc(GL_ONE, GL_ZERO);
        engine::gl::enableVertexAttribs(engine::gl::VERTEX_ATTRIB_FLAG_POSITION | engine::gl::VERTEX_ATTRIB_FLAG_TEX_COORD);
        // With no array buffer bound, the attribute pointers below are read as addresses into
        // vertices_ rather than offsets into a buffer.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        // Each vertex is x, y, u, v: 16 bytes, position at the start and texture coordinates two
        // floats in.
        const GLsizei stride = 4 * sizeof(float);
        glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride, vertices_.data());
        glVertexAttribPointer(engine::GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                              vertices_.data() + 2);
        // Vertex count is floats / 4; fan(20, 24) gives 1 centre plus 25 rim vertices, 104 floats,
        // 26 vertices.
        glDrawArrays(primitive_, 0, static_cast<GLsizei>(vertices_.size() / 4));
        director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }

    engine::ImmediateCommand command_;
    GLenum primitive_ = GL_TRIANGLES;
    std::vector<float> vertices_;
    engine::Color4F color_;
    GLuint texture_ = 0;
};

// A fan around the origin: its centre, then the rim closed on itself.
std::vector<float> fan(float radius, int segments) {
    // The centre vertex samples the texture's middle; the rim runs i = 0..segments inclusive so
    // its last vertex repeats the first, closing the fan (24 segments give 25 rim vertices).
    std::vector<float> vertices = {0, 0, 0.5f, 0.5f};
    for (int i = 0; i <= segments; ++i) {
        const float angle = 6.2831853f * float(i) / float(segments);
        vertices.insert(vertices.end(), {radius * std::cos(angle), radius * std::sin(angle), 0, 0});
    }
    return vertices;
}

// A strip along x from the origin, the given length and width.
std::vector<float> strip(float length, float width) {
    // Three pairs of vertices at x = 0, length/2 and length, each pair at y = -width/2 and
    // +width/2, forming four triangles; strip(40, 10) spans x 0..40, y -5..5.
    return {0, -width / 2, 0, 0, 0, width / 2, 0, 1, length / 2, -width / 2, 0.5f, 0, length / 2, width / 2, 0.5f, 1,
            length, -width / 2, 1, 0, length, width / 2, 1, 1};
}

// Visits another node, moved along x, from inside its own draw.
class VisitingNode : public engine::Node {
public:
    static VisitingNode* create(engine::Node* shown) {
        auto* node = new VisitingNode();
        node->init();
        node->autorelease();
        // The shown node is not added as a child, so it is retained here and released in the
        // destructor; the scene reaches it only through this draw.
        node->shown_ = shown;
        shown->retain();
        return node;
    }
    ~VisitingNode() override { shown_->release(); }
    void draw(engine::Renderer*, const engine::Mat4&, uint32_t) override {
        Director* director = Director::getInstance();
        director->pushMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
        // Moves 30 along x from the top, which already holds this node's place: the disc of radius
        // 10 under a node at (60, 50) is drawn centred at (90, 50).
        engine::translateMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW, 30, 0, 0);
        // The translated top is passed as the parent transform, with the dirty flag so the shown
        // node's transform is rebuilt from it.
        shown_->visit(director->getRenderer(), director->getMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW),
                      engine::Node::FLAGS_TRANSFORM_DIRTY);
        director->popMatrix(MATRIX_STACK_TYPE::MATRIX_STACK_MODELVIEW);
    }

private:
    engine::Node* shown_ = nullptr;
};

using ImmediateDrawing = RenderSceneTest;

}  // namespace

TEST_F(ImmediateDrawing, AFanAndATurnedStripDrawInTheirUniformColour) {
    // The disc's rim is at x 70 around its centre at (50, 50), so 40..60 must be red and 72..78
    // black.
    ShapeNode* disc = ShapeNode::create(GL_TRIANGLE_FAN, fan(20, 24), {1, 0, 0, 1});
    disc->setPosition(50, 50);
    scene->addChild(disc);
    ShapeNode* bar = ShapeNode::create(GL_TRIANGLE_STRIP, strip(40, 10), {0, 1, 0, 1});
    bar->turnDegrees = 90.0f;
    bar->setPosition(150, 30);
    scene->addChild(bar);
    window.draw();
    EXPECT_TRUE(window.regionIs(40, 40, 20, 20, {255, 0, 0})) << "inside the disc";
    EXPECT_TRUE(window.regionIs(72, 40, 6, 20, {0, 0, 0})) << "beyond its rim";
    // Upright, the bar covers x 145..155, y 30..70; unturned it would cover x 150..190, y 25..35,
    // which the next check rules out.
    EXPECT_TRUE(window.regionIs(147, 32, 6, 36, {0, 255, 0})) << "the strip stands upright";
    EXPECT_TRUE(window.regionIs(160, 28, 20, 6, {0, 0, 0})) << "not along x";
}

TEST_F(ImmediateDrawing, ANodeVisitedFromTheModelViewTopFollowsATranslation) {
    ShapeNode* disc = ShapeNode::create(GL_TRIANGLE_FAN, fan(10, 16), {0, 0, 1, 1});
    VisitingNode* visiting = VisitingNode::create(disc);
    visiting->setPosition(60, 50);
    scene->addChild(visiting);
    window.draw();
    // 85..95 is around the translated centre at 90; 55..65 is around 60, where the disc would be
    // without the translation.
    EXPECT_TRUE(window.regionIs(85, 45, 10, 10, {0, 0, 255})) << "at the visitor's place moved by 30";
    EXPECT_TRUE(window.regionIs(55, 45, 10, 10, {0, 0, 0}));
}
