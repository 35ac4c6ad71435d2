/*
 * Turns UTF-8 text into pixel widths, line heights and white bitmaps whose alpha is the glyph
 * coverage. face() loads a font with its optional table of hinted metrics on first use and caches
 * it by style; layout() then walks the text, summing advances in 1/64 pixel and tracking the
 * outermost columns. measure() and render() share that layout, so a drawn bitmap is as wide as the
 * measured text. Sizes are clamped to 1..1000 before they reach Face, whose table lookup needs at
 * least 1.
 */
#include "backends/common/StbFont.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>

#include "engine/util/Log.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace engine {

namespace {

// Indexed by the key face() builds, bold * 2 + italic, so the order must not change.
const char* const kFaceFiles[4] = {"fonts/DejaVuSans", "fonts/DejaVuSans-Oblique",
                                   "fonts/DejaVuSans-Bold", "fonts/DejaVuSans-BoldOblique"};

// Reads little-endian on any host, without a bounds check. The final cast restores the sign: bytes
// FF FF read as int16_t give -1.
template <typename T>
T get(const Bytes& b, size_t at) {
    uint64_t v = 0;
    for (size_t i = 0; i < sizeof(T); ++i) v |= uint64_t(b[at + i]) << (8 * i);
    return T(v);
}

// FreeType's fixed-point steps, so that the line height rounds as SDL_ttf's does.
int64_t divFix(int64_t a, int64_t b) {
    return ((a << 16) + b / 2) / b;
}
// Rounds halves away from zero; the negative branch shifts a positive number so that both signs
// round alike.
int64_t mulFix(int64_t a, int64_t b) {
    const int64_t v = a * b;
    return v >= 0 ? (v + 0x8000) >> 16 : -((-v + 0x8000) >> 16);
}
int ceil26(int64_t v) {
    return int(((v + 63) & -64) / 64);
}

// The next character of UTF-8 text; a broken sequence reads as U+FFFD.
uint32_t nextChar(const std::string& s, size_t& i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const int n = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
    if (n == 0 || i + size_t(n) > s.size()) {
        ++i;
        return 0xfffd;
    }
    // The lead byte keeps its payload bits and each continuation adds six: E2 82 AC goes 0x2,
    // 0x82, 0x20AC.
    uint32_t c = n == 1 ? b : n == 2 ? b & 0x1f : n == 3 ? b & 0x0f : b & 0x07;
    for (int k = 1; k < n; ++k) {
        const auto cont = static_cast<unsigned char>(s[i + size_t(k)]);
        if ((cont >> 6) != 2) {
            ++i;
            return 0xfffd;
        }
        c = (c << 6) | (cont & 0x3f);
    }
    i += size_t(n);
    return c;
}

}  // namespace

struct StbFont::Face {
    Bytes bytes;
    stbtt_fontinfo info{};
    int unitsPerEm = 2048, ascender = 0, descender = 0;
    // The hinted metrics (see tools/gen_font_metrics): sizes 1..largest, each the characters'
    // entries in the order of `chars`.
    Bytes table;
    int largest = 0;
    std::vector<uint32_t> chars;
    size_t entries = 0;

    bool open(Bytes font, std::optional<Bytes> metrics) {
        // info keeps pointers into this buffer, so bytes must stay unchanged for as long as the
        // face is used.
        bytes = std::move(font);
        if (bytes.empty() || stbtt_InitFont(&info, bytes.data(), 0) == 0) return false;
        unitsPerEm = ttUSHORT(info.data + info.head + 18);
        // Zero would divide by zero in scale() and divFix().
        if (unitsPerEm <= 0) return false;
        int gap = 0;
        stbtt_GetFontVMetrics(&info, &ascender, &descender, &gap);
        if (metrics && metrics->size() >= 12 && std::memcmp(metrics->data(), "ZGFM", 4) == 0 &&
            get<uint16_t>(*metrics, 4) == 1) {
            const int sizes = get<uint16_t>(*metrics, 6);
            const size_t count = get<uint32_t>(*metrics, 8);
            // The exact length keeps later table reads in bounds: 2 characters and 3 sizes need 12
            // + 8 + 48 = 68 bytes. On a mismatch largest stays 0 and each lookup uses the unhinted
            // figures.
            if (metrics->size() == 12 + count * 4 + size_t(sizes) * count * 8) {
                for (size_t i = 0; i < count; ++i)
                    chars.push_back(get<uint32_t>(*metrics, 12 + i * 4));
                table = std::move(*metrics);
                largest = sizes;
                entries = 12 + count * 4;
            }
        }
        return true;
    }

    double scale(int size) const { return double(size) / unitsPerEm; }

    // The glyph's advance in 1/64 pixel and the columns its pixels cover from the pen.
    void metrics(uint32_t c, int glyph, int size, int32_t& advance, int& left, int& right) const {
        if (size <= largest) {
            // The binary search relies on chars being in ascending order.
            auto it = std::lower_bound(chars.begin(), chars.end(), c);
            if (it != chars.end() && *it == c) {
                // Entries are 8 bytes, grouped by size. With 2 characters entries is 20, so the
                // second one at size 3 sits at 20 + (2 * 2 + 1) * 8 = 60.
                const size_t at =
                    entries + (size_t(size - 1) * chars.size() + size_t(it - chars.begin())) * 8;
                advance = get<int32_t>(table, at);
                left = get<int16_t>(table, at + 4);
                right = get<int16_t>(table, at + 6);
                return;
            }
        }
        int adv = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(&info, glyph, &adv, &lsb);
        // Rounded to whole pixels before conversion to 1/64: 1229 units at size 16 of 2048 are 9.6
        // pixels, giving 640.
        advance = int32_t(std::lround(adv * scale(size))) * 64;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetGlyphBitmapBox(&info, glyph, float(scale(size)), float(scale(size)), &x0, &y0, &x1,
                                &y1);
        left = x0, right = x1 > x0 ? x1 : x0;
    }

    int ascent(int size) const {
        // An ascender of 1900 at size 16 of 2048 scales by 32768 (0.5 in 16.16) to 950/64 pixel,
        // which rounds up to 15.
        return ceil26(mulFix(ascender, divFix(int64_t(size) * 64, unitsPerEm)));
    }
    int height(int size) const {
        return ceil26(mulFix(ascender - descender, divFix(int64_t(size) * 64, unitsPerEm)));
    }
};

StbFont::StbFont(ResourceLoader& loader) : loader_(loader) {}
StbFont::~StbFont() = default;

StbFont::Face* StbFont::face(const FontStyle& style) {
    const int key = (style.bold ? 2 : 0) + (style.italic ? 1 : 0);
    auto it = faces_.find(key);
    if (it != faces_.end()) return it->second.get();
    auto f = std::make_unique<Face>();
    const std::string name = kFaceFiles[key];
    if (!f->open(loader_.read(name + ".ttf").value_or(Bytes{}), loader_.read(name + ".metrics"))) {
        // The regular face stands in for a missing one.
        f.reset();
        if (key != 0) {
            Face* regular = face({style.pixelSize, false, false});
            faces_[key] = nullptr;
            return regular;
        }
        if (!reportedMissing_) {
            reportedMissing_ = true;
            log::error("fonts: cannot open " + name + ".ttf; texts will not be drawn");
        }
    }
    // A regular face that failed is stored as null, so its file is not read again. The map owns
    // the face; callers only borrow the pointer.
    return (faces_[key] = std::move(f)).get();
}

StbFont::Layout StbFont::layout(Face& f, const std::string& utf8, int size) {
    Layout out;
    int64_t pen = 0;  // 1/64 pixel
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t c = nextChar(utf8, i);
        Placed p;
        p.glyph = stbtt_FindGlyphIndex(&f.info, int(c));
        int32_t advance = 0;
        f.metrics(c, p.glyph, size, advance, p.left, p.right);
        // Rounds down for negative pens too: 100 gives 1, -1 gives -1.
        p.pen = int(pen >= 0 ? pen / 64 : -((-pen + 63) / 64));
        // A glyph without pixels, such as a space, moves the pen but does not widen the extent.
        if (p.right > p.left) {
            out.minX = std::min(out.minX, p.pen + p.left);
            out.maxX = std::max(out.maxX, p.pen + p.right);
        }
        out.glyphs.push_back(p);
        pen += advance;
    }
    // Lets trailing spaces count towards the width.
    out.maxX = std::max(out.maxX, int(pen / 64));
    return out;
}

int StbFont::measure(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return 0;
    Face* f = face(style);
    if (!f) return 0;
    const Layout l = layout(*f, utf8, std::clamp(style.pixelSize, 1, 1000));
    return l.maxX - l.minX;
}

int StbFont::lineHeight(const FontStyle& style) {
    Face* f = face(style);
    // Without a face the line height is the requested size, so callers still get at least 1.
    return f ? f->height(std::clamp(style.pixelSize, 1, 1000)) : std::max(1, style.pixelSize);
}

Bitmap StbFont::render(const std::string& utf8, const FontStyle& style) {
    if (utf8.empty()) return {};
    Face* f = face(style);
    if (!f) return {};
    const int size = std::clamp(style.pixelSize, 1, 1000);
    const Layout l = layout(*f, utf8, size);
    const int width = l.maxX - l.minX, height = f->height(size), ascent = f->ascent(size);
    if (width <= 0 || height <= 0) return {};
    Bitmap out(width, height, Rgba8{255, 255, 255, 0});
    const float s = float(f->scale(size));
    std::vector<unsigned char> coverage;
    for (const Placed& p : l.glyphs) {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        // This box comes from the unhinted outline while the bitmap's width may come from the
        // hinted table. The two can differ by a pixel, hence the clipping below.
        stbtt_GetGlyphBitmapBox(&f->info, p.glyph, s, s, &x0, &y0, &x1, &y1);
        const int w = x1 - x0, h = y1 - y0;
        if (w <= 0 || h <= 0) continue;
        coverage.assign(size_t(w) * size_t(h), 0);
        stbtt_MakeGlyphBitmap(&f->info, coverage.data(), w, h, w, s, s, p.glyph);
        // Subtracting minX moves the leftmost pixel to column 0: minX -1, pen 0 and x0 -1 give 0.
        // y0 counts down from the baseline, so ascent 15 and y0 -12 start at row 3.
        const int ox = p.pen - l.minX + x0, oy = ascent + y0;
        for (int y = 0; y < h; ++y) {
            if (oy + y < 0 || oy + y >= height) continue;
            for (int x = 0; x < w; ++x) {
                if (ox + x < 0 || ox + x >= width) continue;
                uint8_t& a = out.at(ox + x, oy + y).a;
                // Glyph boxes may overlap; the maximum keeps a neighbour's pixels from being
                // erased by empty coverage.
                a = std::max(a, coverage[size_t(y) * size_t(w) + size_t(x)]);
            }
        }
    }
    return out;
}

}  // namespace engine
