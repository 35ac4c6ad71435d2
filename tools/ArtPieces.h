/*
 * Pairs each square piece's name with a function that draws it at a given pixel size, so callers
 * choose the size and can pick pieces by name. The full-screen set takes its icons from that list
 * by the "icon_" prefix, so an icon added there under that prefix joins the set as well. The two
 * helpers work on finished bitmaps: one blends into its target in place, the other returns an
 * enlarged copy.
 */
#pragma once
// The procedural art as whole sets, shared by the art's tests
// (tests/backends/art_test.cpp), its benchmark (bench/bench_art.cpp) and its
// preview (tools/art_preview.cpp): every square piece by name, everything a
// 1080 x 1920 screen needs, and the two helpers that lay pieces out on a
// sheet.
#include <functional>
#include <string>
#include <vector>

#include "content/art/Art.h"

namespace Zarnel::artPieces {

using engine::Bitmap;

// make takes the edge length in pixels and draws a new bitmap at each call.
struct Named {
    std::string name;
    std::function<Bitmap(int)> make;
};

// Every square piece of art, by name.
inline std::vector<Named> squareArt() {
    // Functions that need only a size are listed directly; the lambdas fix the extra argument,
    // such as a cell state or a gem colour. The preview uses the names as file names, so they must
    // be unique.
    return {
        {"cell_normal", [](int s) { return art::cell(s, art::CellState::normal); }},
        {"cell_hover", [](int s) { return art::cell(s, art::CellState::hover); }},
        {"cell_pressed", [](int s) { return art::cell(s, art::CellState::pressed); }},
        {"gem1", [](int s) { return art::gem(s, 1); }},
        {"gem_shadow", art::gemShadow},
        {"gem_body", art::gemBody},
        {"gem_gloss", art::gemGloss},
        {"glow", art::glow},
        {"icon_undo", art::iconUndo},
        {"icon_menu", art::iconMenu},
        {"icon_trophy", art::iconTrophy},
        {"icon_speaker_on", art::iconSpeakerOn},
        {"icon_speaker_off", art::iconSpeakerOff},
        {"icon_battery", art::iconBattery},
        {"icon_star", art::iconStar},
        {"icon_hand", art::iconHand},
        {"icon_camera", art::iconCamera},
        {"icon_back", art::iconBack},
        {"icon_close", art::iconClose},
        {"icon_globe", art::iconGlobe},
        {"burst", [](int s) { return art::burst(s, art::gemBaseColour(3)); }},
        {"particle", art::particle},
    };
}

// Everything the screens of a 1080 x 1920 phone are drawn from.
inline std::vector<Bitmap> fullScreenSet() {
    const int w = 1080, h = 1920, cellPx = 116, small = 44;
    std::vector<Bitmap> all;
    all.push_back(art::background(w, h));
    for (auto st : {art::CellState::normal, art::CellState::hover, art::CellState::pressed})
        all.push_back(art::cell(cellPx, st));
    // Gem types count from 1, so the last one is gemColourCount itself.
    for (int i = 1; i <= art::gemColourCount; ++i) {
        all.push_back(art::gem(cellPx, i));
        all.push_back(art::gem(small, i));
        all.push_back(art::burst(cellPx * 4, art::gemBaseColour(i)));
    }
    all.push_back(art::glow(cellPx * 3 / 2));
    all.push_back(art::particle(24));
    // rfind with position 0 can match only at the start, so this tests for the prefix.
    for (auto& a : squareArt())
        if (a.name.rfind("icon_", 0) == 0) all.push_back(a.make(120));
    all.push_back(art::roundedRect(960, 1300, 48, engine::Color::rgb(0x1B2352),
                                   engine::Color::rgb(0x5A68B8), 4));
    all.push_back(art::roundedRect(600, 150, 75, engine::Color::rgb(0x4C6FFF),
                                   engine::Color::rgb(0x8FA4FF), 3));
    all.push_back(art::roundedRect(1080, 220, 40, engine::Color::rgb(0x131A40, 0.8f),
                                   engine::Color::rgb(0xFFFFFF, 0.1f), 2));
    return all;
}

// Source-over of a straight-alpha bitmap onto another, at (x, y).
inline void blit(Bitmap& dst, const Bitmap& src, int x0, int y0) {
    for (int y = 0; y < src.height; ++y) {
        for (int x = 0; x < src.width; ++x) {
            int dx = x0 + x, dy = y0 + y;
            // Clipping is done per pixel, so a piece may hang over any edge or start at a negative
            // position.
            if (dx < 0 || dy < 0 || dx >= dst.width || dy >= dst.height) continue;
            const engine::Rgba8& s = src.at(x, y);
            engine::Rgba8& d = dst.at(dx, dy);
            float sa = s.a / 255.f, da = d.a / 255.f;
            float oa = sa + da * (1 - sa);
            // Where both pixels are fully transparent there is no colour to blend, and the
            // division by oa below would be by zero. The target pixel stays as it was.
            if (oa <= 0) continue;
            // Colours are weighted by their alpha and then divided by the result's alpha, which
            // keeps them straight. For example, 200 at alpha 128 over an opaque 100 gives about
            // 150.2, stored as 150. Adding 0.5 rounds, since the conversion cuts off the fraction.
            auto ch = [&](uint8_t sc, uint8_t dc) {
                return uint8_t((sc * sa + dc * da * (1 - sa)) / oa + 0.5f);
            };
            d = {ch(s.r, d.r), ch(s.g, d.g), ch(s.b, d.b), uint8_t(oa * 255.f + 0.5f)};
        }
    }
}

// Repeats each pixel as a k by k block without smoothing, so single edge pixels can be judged.
// With k = 4, columns 0 to 3 all read source column 0.
inline Bitmap upscale(const Bitmap& b, int k) {
    Bitmap out(b.width * k, b.height * k);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.at(x, y) = b.at(x / k, y / k);
    return out;
}

}  // namespace Zarnel::artPieces
