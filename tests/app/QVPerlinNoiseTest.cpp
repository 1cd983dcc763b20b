/*
 * Exercises the 1D, 2D and 3D noise functions and their octave sums through their results alone.
 * Noise must be zero at integer coordinates and must not change after first use, even if the
 * generator is reseeded. It must stay bounded and continuous between lattice points, and finite
 * for huge, infinite or NaN input.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/QVPerlinNoise.h"
#include "base/QVRandom.h"

TEST(PerlinNoise, IsZeroAtLatticePoints) {
    for (double v : {0.0, 1.0, -3.0, 17.0, 255.0, 1000.0}) {
        EXPECT_EQ(perlinNoise1(v), 0.0) << v;
        EXPECT_EQ(perlinNoise2(v, v + 2.0), 0.0) << v;
        EXPECT_EQ(perlinNoise3(v, 4.0, v - 1.0), 0.0) << v;
    }
}

// The first call builds the tables from seed 1234, so the second seed comes too late and the same
// point must give the same nonzero value.
TEST(PerlinNoise, TablesAreDrawnOnceFromTheSeededGenerator) {
    QVRandom::seed(1234);
    double first = perlinNoise2(0.3, 0.7);
    QVRandom::seed(99);  // the tables exist already: a new seed changes nothing
    EXPECT_EQ(perlinNoise2(0.3, 0.7), first);
    EXPECT_NE(first, 0.0);
}

TEST(PerlinNoise, IsSmoothAndBounded) {
    for (double x = 0.05; x < 20.0; x += 0.37) {
        EXPECT_LT(std::fabs(perlinNoise1(x)), 1.0);
        EXPECT_LT(std::fabs(perlinNoise2(x, x * 0.5)), 1.5);
        EXPECT_LT(std::fabs(perlinNoise3(x, 0.25, x * 0.3)), 2.0);
        // A step of 1e-6 may move the value by at most 1e-4, which checks continuity rather than
        // any exact value.
        EXPECT_NEAR(perlinNoise3(x, 1.5, 2.5), perlinNoise3(x + 1e-6, 1.5, 2.5), 1e-4);
    }
}

TEST(PerlinNoise, OneOctaveIsTheSingleNoise) {
    for (double x : {0.1, 2.75, -5.5}) {
        EXPECT_EQ(perlinNoise1D(x, 2.0, 2.0, 1), perlinNoise1(x));
        EXPECT_EQ(perlinNoise2D(x, 0.4, 2.0, 2.0, 1), perlinNoise2(x, 0.4));
        EXPECT_EQ(perlinNoise3D(x, 0.4, 1.2, 2.0, 2.0, 1), perlinNoise3(x, 0.4, 1.2));
    }
}

TEST(PerlinNoise, OctavesScaleValueAndCoordinates) {
    double x = 0.3;
    // With two octaves the second term samples x * 3.0 = 0.9 and is divided by 2.0, so the third
    // argument scales coordinates and the second divides values.
    EXPECT_DOUBLE_EQ(perlinNoise1D(x, 2.0, 3.0, 2), perlinNoise1(x) + perlinNoise1(x * 3.0) / 2.0);
    // A zero or negative octave count adds no terms and gives 0.
    EXPECT_EQ(perlinNoise2D(x, x, 2.0, 2.0, 0), 0.0);
    EXPECT_EQ(perlinNoise3D(x, x, x, 2.0, 2.0, -1), 0.0);
}

TEST(PerlinNoise, FarAndInvalidCoordinatesGiveNumbers) {
    EXPECT_TRUE(std::isfinite(perlinNoise1(1e300)));
    EXPECT_TRUE(std::isfinite(perlinNoise2(-1e20, NAN)));
    EXPECT_TRUE(std::isfinite(perlinNoise3(INFINITY, 0.5, 0.5)));
}
