/*
 * Gradient noise in one, two and three dimensions, plus octave sums of it. Shared tables (a
 * shuffled permutation and random gradients) are built once, on first use. Each call splits every
 * coordinate into a lattice cell and an offset (Axis), then hashes the cell's corners through the
 * permutation. It takes the dot product of each corner's gradient with the offset from that corner
 * and blends the corners with a smoothstep curve. The octave functions only call the single-octave
 * ones repeatedly.
 */
#include "app/QVPerlinNoise.h"

#include <cmath>
#include <utility>

#include "base/QVRandom.h"

namespace {

constexpr int kLattice = 256;
constexpr int kMask = 255;
constexpr int kTableSize = kLattice + kLattice + 2;
constexpr double kOffset = 4096.0;

// The permutation and gradients cover 256 lattice points, and each entry is copied once more after
// the first 256. Sums of two permutation entries, which reach at most 510, therefore index the
// tables without wrapping.
struct NoiseTables {
    int permutation[kTableSize];
    double gradient1[kTableSize];
    double gradient2[kTableSize][2];
    double gradient3[kTableSize][3];

    NoiseTables() {
        for (int i = 0; i < kLattice; ++i) {
            permutation[i] = i;
            gradient1[i] = draw();
            for (double& g : gradient2[i]) g = draw();
            normalise(gradient2[i], 2);
            for (double& g : gradient3[i]) g = draw();
            normalise(gradient3[i], 3);
        }
        // Shuffles the identity permutation by swapping each entry, from the top down, with a
        // randomly chosen one; this happens after all the gradients are drawn.
        for (int i = kLattice - 1; i > 0; --i) std::swap(permutation[i], permutation[QVRandom::next() % kLattice]);
        for (int i = 0; i < kLattice + 2; ++i) {
            permutation[kLattice + i] = permutation[i];
            gradient1[kLattice + i] = gradient1[i];
            for (int k = 0; k < 2; ++k) gradient2[kLattice + i][k] = gradient2[i][k];
            for (int k = 0; k < 3; ++k) gradient3[kLattice + i][k] = gradient3[i][k];
        }
    }

    // A draw of 384 gives (384 - 256) / 256 = 0.5. One-dimensional gradients are kept as drawn;
    // the two- and three-dimensional ones are normalised to unit length.
    static double draw() { return static_cast<double>(QVRandom::next() % (kLattice + kLattice) - kLattice) / kLattice; }

    // A zero draw would divide by zero; it stays a zero gradient instead.
    static void normalise(double* v, int n) {
        double length = 0.0;
        for (int k = 0; k < n; ++k) length += v[k] * v[k];
        length = std::sqrt(length);
        if (length == 0.0) return;
        for (int k = 0; k < n; ++k) v[k] /= length;
    }
};

// A function-local static, so the first caller builds the tables and every later call only reads
// them.
const NoiseTables& tables() {
    static const NoiseTables noise;
    return noise;
}

// Lattice cells either side of a coordinate and the offsets into them.
struct Axis {
    int b0, b1;
    double r0, r1;

    explicit Axis(double v) {
        // The offset keeps ordinary negative coordinates positive before truncation: -1.5 gives t
        // = 4094.5, cell 4094 & 255 = 254, next cell 255, r0 = 0.5, r1 = -0.5.
        double t = v + kOffset;
        // Far coordinates are brought into integer range with the same cell
        // and offset; a coordinate that is not a number reads as 0.
        if (!std::isfinite(t)) t = kOffset;
        if (std::fabs(t) >= 1073741824.0) t = std::fmod(t, static_cast<double>(kLattice));
        int whole = static_cast<int>(t);
        b0 = whole & kMask;
        b1 = (b0 + 1) & kMask;
        r0 = t - whole;
        r1 = r0 - 1.0;
    }
};

// Smoothstep 3r² - 2r³ is 0 at r = 0 and 1 at r = 1, with zero slope at both ends, so neighbouring
// cells join smoothly; fade(0.25) = 0.15625.
double fade(double r) { return r * r * (3.0 - 2.0 * r); }
double lerp(double f, double a, double b) { return a + f * (b - a); }

}  // namespace

double perlinNoise1(double x) {
    const NoiseTables& t = tables();
    const int* p = t.permutation;
    Axis ax(x);
    // Each end contributes its gradient times the signed distance to it. For example, x = 0.25
    // blends r0 = 0.25 from cell 0 with r1 = -0.75 from cell 1, weighted by fade(0.25).
    double u = ax.r0 * t.gradient1[p[ax.b0]];
    double v = ax.r1 * t.gradient1[p[ax.b1]];
    return lerp(fade(ax.r0), u, v);
}

double perlinNoise2(double x, double y) {
    const NoiseTables& t = tables();
    const int* p = t.permutation;
    Axis ax(x), ay(y);
    // Corners are hashed as p[p[bx] + by], so each of the four cell corners gets its own gradient
    // index.
    int i = p[ax.b0], j = p[ax.b1];
    int b00 = p[i + ay.b0], b10 = p[j + ay.b0], b01 = p[i + ay.b1], b11 = p[j + ay.b1];
    auto value = [&t](int c, double rx, double ry) { return rx * t.gradient2[c][0] + ry * t.gradient2[c][1]; };
    double sx = fade(ax.r0);
    double a = lerp(sx, value(b00, ax.r0, ay.r0), value(b10, ax.r1, ay.r0));
    double b = lerp(sx, value(b01, ax.r0, ay.r1), value(b11, ax.r1, ay.r1));
    return lerp(fade(ay.r0), a, b);
}

double perlinNoise3(double x, double y, double z) {
    const NoiseTables& t = tables();
    const int* p = t.permutation;
    Axis ax(x), ay(y), az(z);
    int i = p[ax.b0], j = p[ax.b1];
    int b00 = p[i + ay.b0], b10 = p[j + ay.b0], b01 = p[i + ay.b1], b11 = p[j + ay.b1];
    auto value = [&t](int c, double rx, double ry, double rz) {
        return rx * t.gradient3[c][0] + ry * t.gradient3[c][1] + rz * t.gradient3[c][2];
    };
    double sx = fade(ax.r0), sy = fade(ay.r0), sz = fade(az.r0);
    auto layer = [&](int bz, double rz) {
        double a = lerp(sx, value(b00 + bz, ax.r0, ay.r0, rz), value(b10 + bz, ax.r1, ay.r0, rz));
        double b = lerp(sx, value(b01 + bz, ax.r0, ay.r1, rz), value(b11 + bz, ax.r1, ay.r1, rz));
        return lerp(sy, a, b);
    };
    // Each of the two z layers is blended in x, then in y; the two results are then blended in z.
    return lerp(sz, layer(az.b0, az.r0), layer(az.b1, az.r1));
}

double perlinNoise1D(double x, double alpha, double beta, int octaves) {
    double sum = 0.0, scale = 1.0;
    // With alpha = beta = 2 and three octaves this sums n(x) + n(2x)/2 + n(4x)/4. Zero or negative
    // octave counts give 0.
    for (int i = 0; i < octaves; ++i) {
        sum += perlinNoise1(x) / scale;
        scale *= alpha;
        x *= beta;
    }
    return sum;
}

double perlinNoise2D(double x, double y, double alpha, double beta, int octaves) {
    double sum = 0.0, scale = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += perlinNoise2(x, y) / scale;
        scale *= alpha;
        x *= beta;
        y *= beta;
    }
    return sum;
}

double perlinNoise3D(double x, double y, double z, double alpha, double beta, int octaves) {
    double sum = 0.0, scale = 1.0;
    for (int i = 0; i < octaves; ++i) {
        sum += perlinNoise3(x, y, z) / scale;
        scale *= alpha;
        x *= beta;
        y *= beta;
        z *= beta;
    }
    return sum;
}
