#include <gtest/gtest.h>

#include "Mp3Writer.h"

TEST(Mp3Writer, ATwoTenthsSecondToneIsAStreamOfMpegLayer3Frames) {
    std::vector<uint8_t> mp3 = Mp3Writer::tone(0.2, 440.0);
    ASSERT_GE(mp3.size(), 4u);
    // Frame sync, MPEG-1 layer III, 128 kbit/s at 44.1 kHz.
    EXPECT_EQ(mp3[0], 0xFF);
    EXPECT_EQ(mp3[1] & 0xFE, 0xFA);
    EXPECT_EQ(mp3[2] >> 4, 0x9);
    // 0.2 s at 128 kbit/s is 3.2 kB, plus the encoder's delay and padding frames.
    EXPECT_GT(mp3.size(), 3000u);
    EXPECT_LT(mp3.size(), 6000u);
}

TEST(Mp3Writer, RefusesChannelCountsItCannotEncode) {
    EXPECT_TRUE(Mp3Writer::encode(std::vector<int16_t>(600, 0), 44100, 3).empty());
}
