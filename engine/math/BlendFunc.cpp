/*
 * Checks at compile time that the GL constants written out in the header match the GL headers.
 */
#include "engine/math/BlendFunc.h"

#include <GL/glew.h>

static_assert(engine::kGlZero == GL_ZERO);
static_assert(engine::kGlOne == GL_ONE);
static_assert(engine::kGlSrcAlpha == GL_SRC_ALPHA);
static_assert(engine::kGlOneMinusSrcAlpha == GL_ONE_MINUS_SRC_ALPHA);
