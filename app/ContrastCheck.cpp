/*
 * Measures how well texts, icons and buttons stand out in the frame as drawn, and reports a
 * contrast ratio for each. contrastReport() captures the frame, picks the graphics above the
 * topmost backdrop, captures it again with the texts and then with the icons see-through, and
 * compares the captures pixel by pixel. Because it changes colours for a moment and draws again,
 * the game must stay still between the captures: anything that moved would count as a difference.
 */
#include "app/ContrastCheck.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace app {

namespace {

using json = nlohmann::ordered_json;

// Undoes the sRGB curve for one channel of 0 to 255, giving light from 0 to 1; near black the
// curve is a straight line.
double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double luminance(engine::Rgba8 c) {
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double rounded(double v) {
    return std::round(v * 100) / 100;
}

// A screen rect in pixels, top-left origin, clipped to the frame.
struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Takes the corners in either order and rounds outwards, so partly covered pixels count: 10.2 to
// 19.1 gives 10 to 20. A rect wholly off the frame comes out empty.
Box clipped(float x0, float y0, float x1, float y1, const engine::Bitmap& frame) {
    return {std::max(0, int(std::floor(std::min(x0, x1)))),
            std::max(0, int(std::floor(std::min(y0, y1)))),
            std::min(frame.width, int(std::ceil(std::max(x0, x1)))),
            std::min(frame.height, int(std::ceil(std::max(y0, y1))))};
}

// The object's rect on screen, unclipped: x0, y0, x1, y1.
std::array<float, 4> screenRect(engine::Engine& eng, engine::GameObject& o) {
    auto& t = o.transform();
    const engine::Affine m = t.localToWorld();
    const engine::Vec2 mn = t.rectMin(), mx = t.rectMax();
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (engine::Vec2 c : {mn, mx, engine::Vec2{mn.x, mx.y}, engine::Vec2{mx.x, mn.y}}) {
        const engine::Vec2 s = eng.canvasToScreen(m.apply(c));
        x0 = std::min(x0, s.x), y0 = std::min(y0, s.y), x1 = std::max(x1, s.x),
        y1 = std::max(y1, s.y);
    }
    return {x0, y0, x1, y1};
}

std::string nameOf(const engine::GameObject& o) {
    const engine::GameObject* parent = o.parent();
    return (parent ? parent->name() + "/" : std::string()) + o.name();
}

bool shown(const engine::Component& c) {
    return c.enabled() && c.gameObject().activeInHierarchy();
}

// The value at share q (0..1) of the sorted values; 0 for none.
double quantile(std::vector<double> v, double q) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    // Of 8 values the share 0.75 gives index 6, the second highest; the bound keeps a share of 1
    // on the last value.
    return v[std::min(v.size() - 1, size_t(q * double(v.size())))];
}

// A full-screen image that takes the presses under it (a panel's backdrop), with some colour.
bool isBackdrop(engine::Engine& eng, engine::Graphic& g, const engine::Bitmap& frame) {
    // An image with a sprite is never a backdrop, however large. One pixel of slack at each edge
    // allows for rounding.
    auto* image = dynamic_cast<engine::Image*>(&g);
    if (!image || !image->raycastTarget || image->sprite || g.color.a < 0.2f) return false;
    const auto r = screenRect(eng, g.gameObject());
    return r[0] <= 1 && r[1] <= 1 && r[2] >= float(frame.width) - 1 &&
           r[3] >= float(frame.height) - 1;
}

// The graphics drawn above the topmost backdrop, in drawing order.
std::vector<engine::Graphic*> onTop(engine::Engine& eng, const engine::Bitmap& frame) {
    const std::vector<engine::Graphic*> all = eng.graphicsInOrder();
    size_t first = 0;
    // The last match wins and is itself left out; without one everything shown is kept.
    for (size_t i = 0; i < all.size(); ++i)
        if (shown(*all[i]) && isBackdrop(eng, *all[i], frame)) first = i + 1;
    std::vector<engine::Graphic*> out;
    for (size_t i = first; i < all.size(); ++i)
        if (shown(*all[i])) out.push_back(all[i]);
    return out;
}

// The frame drawn with the given graphics see-through, which then take their colours back.
engine::Bitmap without(engine::Engine& eng, const std::vector<engine::Graphic*>& hidden) {
    // Only the alpha changes, so nothing is moved or disabled. The values go back by index, so
    // each graphic must be listed once: a second entry would save and restore 0.
    std::vector<float> alphas;
    alphas.reserve(hidden.size());
    for (engine::Graphic* g : hidden) {
        alphas.push_back(g->color.a);
        g->color.a = 0;
    }
    engine::Bitmap frame = eng.capture();
    for (size_t i = 0; i < hidden.size(); ++i) hidden[i]->color.a = alphas[i];
    return frame;
}

engine::Rgba8 over(engine::Color c, engine::Rgba8 under) {
    auto mix = [&](float fg, uint8_t bg) {
        return uint8_t(
            std::lround(std::clamp(fg * c.a * 255.f + float(bg) * (1 - c.a), 0.f, 255.f)));
    };
    return {mix(c.r, under.r), mix(c.g, under.g), mix(c.b, under.b), 255};
}

bool differs(engine::Rgba8 p, engine::Rgba8 q, int by) {
    return std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)}) > by;
}

// The ratio uses the text's own colour laid over the background, not the drawn pixel, so the soft
// edges of the glyphs do not pull it down. The figure is the one at 5% of the sorted ratios: close
// to the worst spot, but not decided by a few pixels.
json textFigures(engine::Engine& eng, const std::vector<engine::Text*>& texts,
                 const engine::Bitmap& drawn, const engine::Bitmap& under) {
    json list = json::array();
    for (engine::Text* t : texts) {
        const engine::Affine m = t->transform().localToWorld();
        const engine::Vec2 a = eng.canvasToScreen(m.apply(t->drawnMin()));
        const engine::Vec2 b = eng.canvasToScreen(m.apply(t->drawnMax()));
        const Box box = clipped(a.x, a.y, b.x, b.y, under);
        if (box.empty()) continue;
        // Over the pixels the text changes (its glyphs and their shadow), not a caret or a mark
        // that shares its box; a text that changes none is as faint as can be.
        std::vector<double> ratios;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const engine::Rgba8 bg = under.at(x, y);
                if (differs(drawn.at(x, y), bg, 8))
                    ratios.push_back(contrastRatio(over(t->color, bg), bg));
            }
        list.push_back({{"name", nameOf(t->gameObject())},
                        {"text", t->text()},
                        {"ratio", ratios.empty() ? 1.0 : rounded(quantile(ratios, 0.05))}});
    }
    return list;
}

// An icon can have many colours, so here the drawn pixels themselves are compared with what lies
// under them. The 0.75 share means that about a quarter of the changed pixels reach the figure or
// more.
json iconFigures(engine::Engine& eng, const std::vector<engine::Graphic*>& icons,
                 const engine::Bitmap& drawn, const engine::Bitmap& under) {
    json list = json::array();
    for (engine::Graphic* g : icons) {
        const auto r = screenRect(eng, g->gameObject());
        const Box box = clipped(r[0], r[1], r[2], r[3], drawn);
        std::vector<double> ratios;
        for (int y = box.y0; y < box.y1; ++y)
            for (int x = box.x0; x < box.x1; ++x) {
                const engine::Rgba8 p = drawn.at(x, y), q = under.at(x, y);
                if (differs(p, q, 24)) ratios.push_back(contrastRatio(p, q));
            }
        // An icon that changes no pixel does not show.
        list.push_back({{"name", nameOf(g->gameObject())},
                        {"ratio", ratios.empty() ? 1.0 : rounded(quantile(ratios, 0.75))}});
    }
    return list;
}

// At the middle of each side: the most any pixel of the edge band (a few pixels inwards) stands
// out against the pixel just outside.
json controlFigures(engine::Engine& eng, const std::vector<engine::Button*>& buttons,
                    const engine::Bitmap& frame) {
    json list = json::array();
    for (engine::Button* b : buttons) {
        const auto r = screenRect(eng, b->gameObject());
        const float w = r[2] - r[0], h = r[3] - r[1];
        const float cx = (r[0] + r[2]) / 2, cy = (r[1] + r[3]) / 2;
        // A button of 100 by 20 pixels gets min(10, 30, 6), a band of 6; a tiny one still gets 2.
        const int band = std::max(2, int(std::min({10.f, w * 0.3f, h * 0.3f})));
        struct Side {
            float x, y;  // the edge's middle
            int dx, dy;  // outwards
        };
        const Side sides[] = {
            {cx, r[1], 0, -1}, {cx, r[3], 0, 1}, {r[0], cy, -1, 0}, {r[2], cy, 1, 0}};
        std::vector<double> best;
        for (const Side& s : sides) {
            // Pixels by their distance from the edge, outwards positive: the one the edge
            // crosses is at distance 0.
            auto at = [&](float along, int& px, int& py) {
                px = int(std::floor(s.x + float(s.dx) * along));
                py = int(std::floor(s.y + float(s.dy) * along));
                return px >= 0 && py >= 0 && px < frame.width && py < frame.height;
            };
            int ox = 0, oy = 0;
            // The outside sample is the fourth pixel out, clear of the edge itself: a right edge
            // at 50 compares with column 53. A side whose sample falls off the frame is skipped.
            if (!at(3.5f, ox, oy)) continue;
            const engine::Rgba8 outside = frame.at(ox, oy);
            double most = 1;
            for (int d = 0; d < band; ++d) {
                int ix = 0, iy = 0;
                if (at(-(float(d) + 0.5f), ix, iy))
                    most = std::max(most, contrastRatio(frame.at(ix, iy), outside));
            }
            best.push_back(most);
        }
        if (best.empty()) continue;
        std::sort(best.rbegin(), best.rend());
        // With three or four sides measured the third best counts, so one weak side of four is
        // forgiven: 5, 4, 3.2 and 1.1 give 3.2. With fewer, the weakest counts.
        const double figure = best.size() >= 3 ? best[2] : best.back();
        list.push_back({{"name", nameOf(b->gameObject())}, {"ratio", rounded(figure)}});
    }
    return list;
}

}  // namespace

double contrastRatio(engine::Rgba8 a, engine::Rgba8 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

json contrastReport(engine::Engine& eng) {
    const engine::Bitmap drawn = eng.capture();
    if (drawn.empty()) return json::object();
    std::vector<engine::Text*> texts;
    std::vector<engine::Graphic*> hiddenTexts, icons;
    std::vector<engine::Button*> buttons;
    for (engine::Graphic* g : onTop(eng, drawn)) {
        if (auto* t = dynamic_cast<engine::Text*>(g)) {
            // A text too faint to be measured is still hidden later, so that it is not left in the
            // picture the buttons are judged on.
            if (t->hasDrawnRect() && !t->text().empty() && t->color.a >= 0.1f) texts.push_back(t);
            hiddenTexts.push_back(g);
            continue;
        }
        auto* image = dynamic_cast<engine::Image*>(g);
        if (image && image->sprite && g->gameObject().name() == "Icon" && g->color.a >= 0.1f)
            icons.push_back(g);
        auto* button = g->gameObject().getComponent<engine::Button>();
        const std::string& name = g->gameObject().name();
        // A button counts only through its own target graphic, which must be a sprite image on the
        // same object; objects named Slot or Gem are left out.
        if (image && image->sprite && button && button->targetGraphic == g &&
            button->interactable() && name != "Slot" && name != "Gem")
            buttons.push_back(button);
    }
    // Each capture hides one kind only, so its differences from the first frame come from that
    // kind. The buttons are judged on the one without texts, where a label cannot pass for an
    // edge.
    const engine::Bitmap noTexts = without(eng, hiddenTexts);
    const engine::Bitmap noIcons = without(eng, icons);
    json out = {{"texts", textFigures(eng, texts, drawn, noTexts)},
                {"icons", iconFigures(eng, icons, drawn, noIcons)},
                {"controls", controlFigures(eng, buttons, noTexts)}};
    // The frame as it is drawn again, for whatever reads pixels next.
    eng.capture();
    return out;
}

}  // namespace app
