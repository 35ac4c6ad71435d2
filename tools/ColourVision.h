/*
 * Takes a gem's colour to linear light, applies a vision's matrix, converts the result to Lab and
 * measures how far apart two such colours look. distance() runs this chain for two gem types, and
 * kApart is the limit to hold its result against. reliesOnSymbols() computes nothing: it looks a
 * pair up in a hand-kept table, so a change to a gem colour or a matrix can make that table wrong.
 */
#pragma once
// How the gem colours look under colour-vision deficiencies, shared by the
// palette's test (tests/game/colour_vision_test.cpp) and the table printer
// (tools/colour_table.cpp). The simulation is Machado, Oliveira and Fernandes
// (2009) at full severity, applied to linear sRGB; colours are compared by
// CIEDE2000 in CIELAB (D65). kSymbolPairs lists the pairs that a deficiency
// brings closer than kApart: their symbols tell them apart.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "content/art/Art.h"

namespace Zarnel::colourVision {

using Matrix = std::array<std::array<double, 3>, 3>;
struct Lab {
    double L, a, b;
};

// Each matrix row gives one output channel from linear red, green and blue. The name is the key by
// which kSymbolPairs refers to a vision.
struct Vision {
    const char* name;
    Matrix m;
};
// Each row sums to 1 within rounding, so greys and white stay as they are. Normal vision is the
// identity matrix and goes through the same steps as the others.
inline const Vision kVisions[] = {
    {"normal", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}},
    {"protanopia",
     {{{0.152286, 1.052583, -0.204868},
       {0.114503, 0.786281, 0.099216},
       {-0.003882, -0.048116, 1.051998}}}},
    {"deuteranopia",
     {{{0.367322, 0.860646, -0.227968},
       {0.280085, 0.672501, 0.047413},
       {-0.011820, 0.042940, 0.968881}}}},
    {"tritanopia",
     {{{1.255528, -0.076749, -0.178779},
       {-0.078411, 0.930809, 0.147602},
       {0.004733, 0.691367, 0.303900}}}},
};

inline const char* const kNames[] = {"red", "blue", "yellow", "green", "violet", "cyan", "orange"};

// The pairs (colour types) that a deficiency brings closer than 20: their
// symbols must tell them apart. Keep docs/colour-vision.md in step.
struct SymbolPair {
    const char* vision;
    // The smaller type comes first in every pair, and the lookup relies on that order.
    int a, b;
};
inline const SymbolPair kSymbolPairs[] = {
    {"protanopia", 2, 5},   {"protanopia", 3, 7},   {"protanopia", 4, 7},   {"deuteranopia", 1, 7},
    {"deuteranopia", 2, 5}, {"deuteranopia", 3, 7}, {"deuteranopia", 4, 7}, {"tritanopia", 4, 6},
};
inline constexpr double kApart = 20;

// Undoes the sRGB curve for a channel from 0 to 1; 0.5 becomes about 0.214. Very dark values use
// the straight part of the curve.
inline double linear(double c) {
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The divisors are the D65 white point and equal the row sums above them, so white gives f = 1
// three times and thus L 100, a 0, b 0.
inline Lab toLab(const std::array<double, 3>& rgbLinear) {
    const double r = rgbLinear[0], g = rgbLinear[1], b = rgbLinear[2];
    const double X = 0.4124564 * r + 0.3575761 * g + 0.1804375 * b;
    const double Y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double Z = 0.0193339 * r + 0.1191920 * g + 0.9503041 * b;
    // Below the threshold a straight line replaces the cube root, which is too steep near zero.
    // Black gives 16 / 116 and so L = 0.
    auto f = [](double t) {
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    const double fx = f(X / 0.95047), fy = f(Y / 1.0), fz = f(Z / 1.08883);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

inline Lab simulated(engine::Color c, const Matrix& m) {
    const std::array<double, 3> lin = {linear(c.r), linear(c.g), linear(c.b)};
    std::array<double, 3> out{};
    for (int i = 0; i < 3; ++i) {
        const double v = m[i][0] * lin[0] + m[i][1] * lin[1] + m[i][2] * lin[2];
        // The matrices can leave the displayable range: pure blue under protanopia gives red
        // -0.205 and blue 1.052, which become 0 and 1.
        out[size_t(i)] = std::clamp(v, 0.0, 1.0);
    }
    return toLab(out);
}

inline double ciede2000(const Lab& p, const Lab& q) {
    constexpr double deg = std::numbers::pi / 180;
    const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
    const double cMean7 = std::pow((c1 + c2) / 2, 7);
    // Stretches a for weak colours: g is 0.5 for grey and falls towards 0 as chroma grows.
    const double g = 0.5 * (1 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
    const double c1p = std::hypot(a1, p.b), c2p = std::hypot(a2, q.b);
    auto hue = [&](double b, double a) {
        if (a == 0 && b == 0) return 0.0;
        double h = std::atan2(b, a) / deg;
        return h < 0 ? h + 360 : h;
    };
    const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
    const double dL = q.L - p.L, dC = c2p - c1p;
    double dh = 0;
    if (c1p * c2p != 0) {
        // Takes the short way round the circle. From 350 to 10 degrees the plain difference is
        // -340, which becomes 20. If either colour is grey it has no hue and the difference stays
        // 0.
        dh = h2 - h1;
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(c1p * c2p) * std::sin(dh / 2 * deg);
    const double lMean = (p.L + q.L) / 2, cMean = (c1p + c2p) / 2;
    // When one colour is grey its hue is 0, so the sum is simply the other's hue.
    double hMean = h1 + h2;
    if (c1p * c2p != 0) {
        // Hues more than 180 degrees apart are averaged across 0: 350 and 10 give 0, not 180.
        if (std::fabs(h1 - h2) <= 180)
            hMean = (h1 + h2) / 2;
        else
            hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos((hMean - 30) * deg) + 0.24 * std::cos(2 * hMean * deg) +
                     0.32 * std::cos((3 * hMean + 6) * deg) -
                     0.20 * std::cos((4 * hMean - 63) * deg);
    // The rotation term matters only for blues: it peaks at a mean hue of 275 degrees and fades
    // quickly on both sides.
    const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
    const double c7 = std::pow(cMean, 7);
    const double rc = 2 * std::sqrt(c7 / (c7 + std::pow(25.0, 7)));
    // Lightness differences count in full at a mean L of 50 and less towards black and white.
    const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
    const double sc = 1 + 0.045 * cMean, sh = 1 + 0.015 * cMean * t;
    const double rt = -std::sin(2 * dTheta * deg) * rc;
    return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                     rt * (dC / sc) * (dH / sh));
}

inline double distance(const Vision& v, int a, int b) {
    return ciede2000(simulated(art::gemBaseColour(a), v.m), simulated(art::gemBaseColour(b), v.m));
}

inline bool reliesOnSymbols(const char* vision, int a, int b) {
    // Names are compared as text, since comparing the pointers would compare addresses. A pair
    // asked for with the larger type first is not found.
    for (const SymbolPair& p : kSymbolPairs)
        if (std::string(p.vision) == vision && p.a == a && p.b == b) return true;
    return false;
}

}  // namespace Zarnel::colourVision
