#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/LogCapture.h"
#include "support/TempDirectory.h"
#include "world3d/render/QVShaderSource.h"

namespace {

class QVShaderSourceTest : public ::testing::Test {
protected:
    // Creates `shaders/` on each call and writes in binary, so the `\r\n` case reaches the loader
    // unchanged.
    void put(const std::string& name, const std::string& text) {
        std::filesystem::create_directories(std::filesystem::path(folder_.path()) / "shaders");
        std::ofstream(folder_.file("shaders/" + name), std::ios::binary) << text;
    }

    TempDirectory folder_{TempDirectory::Options{.enter = true}};
};

// One table row: the text written to `shaders/main.fsh` and the text the loader must return for
// it.
struct IncludeCase {
    const char* main;
    const char* expected;
};

// "a" holds "A", "b" includes "a", "empty" is empty.
const IncludeCase kIncludeCases[] = {
    {"#pragma include a\nx", "A\nx"},
    {"x\n#pragma include a\ny", "x\nA\ny"},
    {"x // #pragma include a\n", "x // #pragma include a\n"},
    {"x\n #pragma include a\n", "x\n #pragma include a\n"},
    {"#pragma include a\r\nx", "A\r\nx"},
    {"#pragma include a", "A"},
    {"#pragma include missing\n#pragma include a\n", "#pragma include missing\nA\n"},
    {"#pragma include empty\n", "#pragma include empty\n"},
    {"#pragma include b\n", "A\n"},
    {"#pragma include  a\n", "#pragma include  a\n"},
    {"#pragma include ../shaders/a\n", "#pragma include ../shaders/a\n"},
    {"#pragma include /etc/hostname\n", "#pragma include /etc/hostname\n"},
};

}  // namespace

TEST_F(QVShaderSourceTest, IncludeDirectivesResolveOnlyAtTheStartOfALine) {
    put("a", "A");
    put("b", "#pragma include a");
    put("empty", "");
    // `a`, `b` and `empty` stay the same across cases, while `main.fsh` is overwritten for each
    // row. The row's main text labels any failure.
    for (const IncludeCase& c : kIncludeCases) {
        put("main.fsh", c.main);
        EXPECT_EQ(loadShaderSource("shaders/main.fsh"), c.expected) << c.main;
    }
}

// A file that does not exist comes back as an empty string, not as an error.
TEST_F(QVShaderSourceTest, AnUnreadableFileGivesAnEmptyText) { EXPECT_EQ(loadShaderSource("shaders/none.vsh"), ""); }

// `loop` includes itself. The top-level text plus sixteen nested copies give 17 `L`s, and the
// innermost directive is left in the text unexpanded.
TEST_F(QVShaderSourceTest, AnIncludeCycleStopsAtSixteenLevelsWithALogLine) {
    put("loop", "L\n#pragma include loop");
    LogCapture log;
    const std::string text = loadShaderSource("shaders/loop");
    size_t copies = 0;
    // Counts every `L` by searching again from just past each hit.
    for (size_t at = text.find('L'); at != std::string::npos; at = text.find('L', at + 1)) ++copies;
    EXPECT_EQ(copies, 17u);
    EXPECT_NE(text.find("#pragma include loop"), std::string::npos);
    bool logged = false;
    // Passes if any captured log line contains the message.
    for (const std::string& line : log.lines()) logged |= line.find("Shader include nested too deeply: loop") != std::string::npos;
    EXPECT_TRUE(logged);
}
