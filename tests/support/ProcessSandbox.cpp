#include <gtest/gtest.h>

#include <memory>

#include "support/TempDirectory.h"

namespace {

// CTest runs many processes of this binary at once from one working directory.
// Tests that write game files under a relative "data/" folder or save progress
// would otherwise overwrite each other's files mid-test, so every process works
// in a directory of its own, which is also its data home.
class ProcessSandbox : public ::testing::Environment {
public:
    void SetUp() override { directory_ = std::make_unique<TempDirectory>(TempDirectory::Options{true, true}); }
    void TearDown() override { directory_.reset(); }

private:
    std::unique_ptr<TempDirectory> directory_;
};

[[maybe_unused]] ::testing::Environment* const kSandbox = ::testing::AddGlobalTestEnvironment(new ProcessSandbox);

}  // namespace
