/*
 * Checks the engine's log path. Formatted text must reach the installed writer, and a writer sees
 * at most 254 characters of a line. writeLogLine must put each line, followed by a newline, on
 * standard error.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "support/LogCapture.h"
#include "support/TempDirectory.h"

TEST(EngineLog, ReachesThePlayersLogSink) {
    LogCapture log;
    engine::log("[UserDefault] %s %d", "kept", 3);
    EXPECT_TRUE(log.contains("[UserDefault] kept 3"));
}

TEST(EngineLog, CutsLinesTo254CharactersForAnInstalledWriter) {
    std::vector<std::string> lines;
    engine::setLogWriter([&](std::string_view line) { lines.emplace_back(line); });
    engine::log("%s", std::string(300, 'y').c_str());
    // Reinstalled before any ASSERT can return early, so the capturing lambda, which refers to the
    // local vector, is never left installed after the test.
    engine::setLogWriter(&QVLogSink::write);
    ASSERT_EQ(lines.size(), 1u);
    // 300 characters in, 254 out.
    EXPECT_EQ(lines[0], std::string(254, 'y'));
}

TEST(EngineLog, WritesALineWithItsBreakToStandardError) {
    TempDirectory dir;
    int file = ::open(dir.file("stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(file, 0);
    // Standard error is pointed at the file and restored before reading, so the file holds exactly
    // the two lines.
    int savedStderr = ::dup(STDERR_FILENO);
    ::dup2(file, STDERR_FILENO);
    engine::writeLogLine("[Director] first");
    engine::writeLogLine("second");
    ::dup2(savedStderr, STDERR_FILENO);
    ::close(savedStderr);
    ::close(file);
    std::ifstream written(dir.file("stderr"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "[Director] first\nsecond\n");
}
