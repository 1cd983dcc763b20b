#pragma once

// Classic gradient noise on a lattice of 256 (coordinates offset by 4096).
// The tables are drawn from the player's generator on the first call of any
// of these functions, so the noise follows the launch seed; 0 at every
// lattice point.
double perlinNoise1(double x);
double perlinNoise2(double x, double y);
double perlinNoise3(double x, double y, double z);

// Octaves of noise summed: each octave's value is divided by alpha to the
// octave's number and its coordinates are multiplied by beta to it.
double perlinNoise1D(double x, double alpha, double beta, int octaves);
double perlinNoise2D(double x, double y, double alpha, double beta, int octaves);
double perlinNoise3D(double x, double y, double z, double alpha, double beta, int octaves);
