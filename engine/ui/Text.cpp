#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/gfx/TextureCache.h"
#include "engine/scene/Engine.h"

namespace engine {

namespace {

struct Style {
    int px;
    bool bold, italic;
    Color color;
    bool hasColor;
};

struct Segment {
    std::string text;
    Style style;
};

bool parseHex(const std::string& s, Color& out) {
    std::string h = s;
    if (!h.empty() && h[0] == '#') h = h.substr(1);
    if (h.size() != 6 && h.size() != 8) return false;
    unsigned v = 0;
    for (char ch : h) {
        v <<= 4;
        if (ch >= '0' && ch <= '9')
            v |= unsigned(ch - '0');
        else if (ch >= 'a' && ch <= 'f')
            v |= unsigned(ch - 'a' + 10);
        else if (ch >= 'A' && ch <= 'F')
            v |= unsigned(ch - 'A' + 10);
        else
            return false;
    }
    if (h.size() == 6)
        out = Color::rgb(v);
    else
        out = {((v >> 24) & 0xFF) / 255.f, ((v >> 16) & 0xFF) / 255.f, ((v >> 8) & 0xFF) / 255.f,
               (v & 0xFF) / 255.f};
    return true;
}

// Splits rich text into styled segments. Unknown or malformed tags stay as text.
std::vector<Segment> parse(const std::string& text, bool rich, Style base, float scale) {
    std::vector<Segment> out;
    std::vector<Style> stack{base};
    std::string cur;
    auto flush = [&] {
        if (!cur.empty()) out.push_back({cur, stack.back()});
        cur.clear();
    };
    for (size_t i = 0; i < text.size();) {
        if (rich && text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string::npos) {
                std::string tag = text.substr(i + 1, close - i - 1);
                Style s = stack.back();
                bool ok = true, push = true;
                if (tag == "b")
                    s.bold = true;
                else if (tag == "i")
                    s.italic = true;
                else if (tag.rfind("size=", 0) == 0) {
                    char* end = nullptr;
                    double v = std::strtod(tag.c_str() + 5, &end);
                    if (end == tag.c_str() + 5 || v <= 0)
                        ok = false;
                    else
                        s.px = std::max(1, int(std::lround(v * scale)));
                } else if (tag.rfind("color=", 0) == 0) {
                    ok = parseHex(tag.substr(6), s.color);
                    s.hasColor = ok;
                } else if (tag == "/b" || tag == "/i" || tag == "/size" || tag == "/color") {
                    push = false;
                } else {
                    ok = false;
                }
                if (ok) {
                    flush();
                    if (push)
                        stack.push_back(s);
                    else if (stack.size() > 1)
                        stack.pop_back();
                    i = close + 1;
                    continue;
                }
            }
        }
        cur += text[i++];
    }
    flush();
    return out;
}

}  // namespace

const std::vector<Text::Line>& Text::layout(Engine& engine, float pixelWidth, float scale,
                                            float rectHeight) {
    std::string k = text_;
    k += '\x1f';
    k += std::to_string(fontSize);
    k += bold ? "b" : "-";
    k += italic ? "i" : "-";
    k += wrap ? "w" : "-";
    k += richText ? "r" : "-";
    k += std::to_string(int(pixelWidth));
    k += '/';
    k += std::to_string(scale);
    if (bestFit) {
        k += 'f';
        k += std::to_string(int(rectHeight * scale));
    }
    if (k == layoutKey_) return lines_;
    layoutKey_ = k;
    TextureCache& tc = engine.textures();
    float maxH = rectHeight * scale;

    for (float shrink = 1.0f;; shrink -= 0.1f) {
        Style base{std::max(1, int(std::lround(fontSize * scale * shrink))), bold, italic,
                   Color::white(), false};
        auto segs = parse(text_, richText, base, scale * shrink);
        lines_.clear();
        lines_.emplace_back();
        bool overflow = false;
        auto styleOf = [](const Style& s) { return FontStyle{s.px, s.bold, s.italic}; };
        auto addToken = [&](const std::string& tok, const Style& st) {
            FontStyle fs = styleOf(st);
            float w = float(tc.measure(tok, fs));
            Line& line = lines_.back();
            bool spaceOnly = tok.find_first_not_of(' ') == std::string::npos;
            if (wrap && pixelWidth > 0 && line.width + w > pixelWidth + 0.5f &&
                !line.runs.empty() && !spaceOnly) {
                // Trailing spaces do not count at a wrap.
                lines_.emplace_back();
            }
            Line& l = lines_.back();
            if (l.runs.empty() && spaceOnly) return;
            if (w > pixelWidth && pixelWidth > 0) overflow = true;
            if (!l.runs.empty()) {
                Run& r = l.runs.back();
                if (r.pixelSize == st.px && r.bold == st.bold && r.italic == st.italic &&
                    r.hasColor == st.hasColor && r.color == st.color) {
                    r.text += tok;
                    r.width = float(tc.measure(r.text, fs));
                    l.width = r.x + r.width;
                    return;
                }
            }
            Run r{tok, st.px, st.bold, st.italic, st.color, st.hasColor, l.width, w};
            l.runs.push_back(r);
            l.width += w;
        };
        for (auto& seg : segs) {
            size_t i = 0;
            const std::string& s = seg.text;
            while (i < s.size()) {
                if (s[i] == '\n') {
                    lines_.emplace_back();
                    ++i;
                    continue;
                }
                // A token is a word with the spaces that follow it.
                size_t j = i;
                while (j < s.size() && s[j] != ' ' && s[j] != '\n') ++j;
                while (j < s.size() && s[j] == ' ') ++j;
                addToken(s.substr(i, j - i), seg.style);
                i = j;
            }
        }
        float total = 0;
        for (auto& l : lines_) {
            int h = 0;
            for (auto& r : l.runs) h = std::max(h, tc.lineHeight({r.pixelSize, r.bold, r.italic}));
            if (l.runs.empty()) h = tc.lineHeight({base.px, bold, italic});
            l.height = float(h) * lineSpacing;
            // Strip trailing spaces from the width used for alignment.
            if (!l.runs.empty()) {
                Run& r = l.runs.back();
                size_t end = r.text.find_last_not_of(' ');
                std::string trimmed =
                    end == std::string::npos ? std::string() : r.text.substr(0, end + 1);
                if (trimmed.size() != r.text.size()) {
                    r.text = trimmed;
                    r.width = float(tc.measure(r.text, {r.pixelSize, r.bold, r.italic}));
                    l.width = r.x + r.width;
                }
            }
            total += l.height;
        }
        for (auto& l : lines_)
            if (pixelWidth > 0 && l.width > pixelWidth + 0.5f) overflow = true;
        if (!bestFit || shrink <= 0.55f || (!overflow && total <= maxH + 0.5f)) break;
    }
    return lines_;
}

float Text::measuredWidth() const {
    if (text_.empty() || !Engine::exists()) return 0;
    Engine& eng = Engine::current();
    const float scale = eng.canvasScale();
    if (scale <= 0) return 0;
    const FontStyle style{std::max(1, int(std::lround(fontSize * scale))), bold, italic};
    return float(eng.textures().measure(text_, style)) / scale;
}

void Text::emit(DrawContext& ctx) {
    Color c = effectiveColor(ctx);
    drawnMin_ = drawnMax_ = {};
    if (c.a <= 0.003f || text_.empty()) return;
    Engine& eng = *ctx.engine;
    float s = eng.canvasScale();
    Vec2 mn = ctx.rectMin, mx = ctx.rectMax();
    const auto& lines = layout(eng, (mx.x - mn.x) * s, s, mx.y - mn.y);
    float totalPx = 0;
    for (auto& l : lines) totalPx += l.height;
    float total = totalPx / s;
    int col = int(alignment) % 3, row = int(alignment) / 3;
    float top = row == 0 ? mx.y : row == 1 ? (mn.y + mx.y + total) * 0.5f : mn.y + total;
    TextureCache& tc = eng.textures();
    bool first = true;
    for (auto& l : lines) {
        float lw = l.width / s, lh = l.height / s;
        float left = col == 0 ? mn.x : col == 1 ? (mn.x + mx.x - lw) * 0.5f : mx.x - lw;
        float bottom = top - lh;
        if (lw > 0) {
            const Vec2 lo{left, bottom}, hi{left + lw, top};
            drawnMin_ = first ? lo : Vec2{std::min(drawnMin_.x, lo.x), std::min(drawnMin_.y, lo.y)};
            drawnMax_ = first ? hi : Vec2{std::max(drawnMax_.x, hi.x), std::max(drawnMax_.y, hi.y)};
            first = false;
        }
        for (auto& r : l.runs) {
            if (r.text.empty()) continue;
            const auto& tex = tc.text(r.text, {r.pixelSize, r.bold, r.italic});
            if (!tex.texture) continue;
            float x0 = left + r.x / s;
            float w = float(tex.width) / s, h = float(tex.height) / s;
            float y0 = bottom + (lh - h) * 0.5f;
            Color rc = r.hasColor ? Color{r.color.r, r.color.g, r.color.b, r.color.a * c.a} : c;
            if (shadow) {
                float o = 3.0f / s * std::max(1.0f, float(r.pixelSize) / 40.f);
                ctx.quad(tex.texture, Color{0, 0, 0, rc.a * 0.45f}, {x0 + o, y0 - o},
                         {x0 + w + o, y0 + h - o});
            }
            ctx.quad(tex.texture, rc, {x0, y0}, {x0 + w, y0 + h});
        }
        top = bottom;
    }
}

}  // namespace engine
