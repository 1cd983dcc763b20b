#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "support/LogCapture.h"

TEST(EngineLog, ReachesThePlayersLogSink) {
    LogCapture log;
    engine::log("[UserDefault] %s %d", "kept", 3);
    EXPECT_TRUE(log.contains("[UserDefault] kept 3"));
}

TEST(EngineLog, CutsLinesTo254CharactersForAnInstalledWriter) {
    std::vector<std::string> lines;
    engine::setLogWriter([&](std::string_view line) { lines.emplace_back(line); });
    engine::log("%s", std::string(300, 'y').c_str());
    engine::setLogWriter(&QVLogSink::write);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], std::string(254, 'y'));
}
