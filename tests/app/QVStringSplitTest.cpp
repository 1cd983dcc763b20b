/*
 * Tests splitting a string on a separator and the per-kind platform bridge singletons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/QVPlatformBridge.h"
#include "app/QVStringSplit.h"

TEST(StringSplit, KeepsEmptyPiecesButNoTrailingOne) {
    using Pieces = std::vector<std::string>;
    // Splitting "a,,b," gives "a", "" and "b": the empty piece between the commas is kept, and the
    // empty piece after the last comma is dropped.
    EXPECT_EQ(splitString("a,,b,", ','), (Pieces{"a", "", "b"}));
    EXPECT_EQ(splitString("", ','), Pieces{});
    EXPECT_EQ(splitString(",", ','), Pieces{""});
    EXPECT_EQ(splitString("one", ','), Pieces{"one"});
}

TEST(PlatformBridge, RemembersItsStartAndShowsNothing) {
    // Each accessor returns the same bridge on each call, with one bridge for ads and another for
    // analytics; init marks it initialised, and no banner is reported as shown.
    QVPlatformBridge& bridge = adBridge();
    EXPECT_EQ(&bridge, &adBridge());
    EXPECT_NE(&bridge, &analyticsBridge());
    EXPECT_FALSE(bridge.isInitialised());
    bridge.init({{"appKey", "123"}});
    EXPECT_TRUE(bridge.isInitialised());
    EXPECT_FALSE(bridge.isBannerShown("AdMob"));
}
