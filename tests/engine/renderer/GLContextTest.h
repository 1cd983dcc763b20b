#pragma once

#include <gtest/gtest.h>

#include "engine/renderer/EngineState.h"
#include "engine/renderer/GLTestContext.h"

// For tests that need GL but no window of the director's: a hidden window's
// context, and the engine's shared state given up while the context still exists.
class GLContextTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!context.ok()) GTEST_SKIP() << "no GL context: " << context.error();
    }
    void TearDown() override { releaseEngineState(); }
    GLTestContext context;
};
