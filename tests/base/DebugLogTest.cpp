/*
 * Tests that the debug logger formats printf-style arguments and writes one captured line per
 * call.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/debugLog.h"
#include "support/LogCapture.h"

TEST(DebugLog, FormatsPrintfStyle) {
    LogCapture log;
    debugLog("[QVPAppDelegate] loading time: %f", 0.5);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0], "[QVPAppDelegate] loading time: 0.500000");
}

TEST(DebugLog, CutsLongLinesTo254Characters) {
    LogCapture log;
    std::string longText(400, 'x');
    debugLog("%s", longText.c_str());
    ASSERT_EQ(log.lines().size(), 1u);
    // A 400-character argument comes out as one line of 254 characters, with nothing carried over
    // to a second line.
    EXPECT_EQ(log.lines()[0], std::string(254, 'x'));
}
