#pragma once

#include <GL/glew.h>

namespace engine::gl {

// A small cache of GL bindings so that the many draws of one frame do not
// re-bind the same program, texture or blend function again and again.
// Code that changes these bindings behind the cache's back calls
// invalidateStateCache() before handing control back; the renderer does so
// after every command other than its own quads, and program states after
// every uniform callback.

void useProgram(GLuint program);
void bindTexture2D(GLuint textureUnit, GLuint texture);
void deleteTexture(GLuint texture);
void deleteProgram(GLuint program);
void blendFunc(GLenum source, GLenum destination);
void setDepthTest(bool enabled);
void setDepthWrite(bool enabled);
void setCullFace(bool enabled);
// GL_BACK, GL_FRONT or GL_FRONT_AND_BACK.
void setCullFaceSide(GLenum side);
void invalidateStateCache();

// Immediate drawing: which of the position, colour and texture-coordinate
// arrays the next draw reads; the others of the three are switched off.
enum VertexAttribFlag : unsigned {
    VERTEX_ATTRIB_FLAG_POSITION = 1u << 0,
    VERTEX_ATTRIB_FLAG_COLOR = 1u << 1,
    VERTEX_ATTRIB_FLAG_TEX_COORD = 1u << 2,
};
void enableVertexAttribs(unsigned flags);

}  // namespace engine::gl
