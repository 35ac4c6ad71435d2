// Writes the hinted metrics of a font face for the text of the wasm runner,
// which has no FreeType: for each pixel size up to a bound and each character
// the game's texts may hold, the advance and the horizontal extent of the
// glyph as FreeType draws it with its default hinting (what SDL_ttf, and so
// the native runner, measures with). Built and run on the build machine.
//
//   gen_font_metrics FONT.ttf GameText.tsv OUT.metrics
//
// The file, little-endian: "ZGFM", u16 version (1), u16 largest size, u32
// character count, the characters (u32, ascending), then for each size from 1
// and each character: i32 advance in 1/64 pixel, i16 left and i16 right edge
// of the glyph's pixels from the pen (equal when it draws none).
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int kLargestSize = 200;

// Every character of the text table, and the ranges typed names and numbers draw from.
std::set<uint32_t> characters(const std::string& table) {
    std::set<uint32_t> out;
    for (auto [from, to] : {std::pair<uint32_t, uint32_t>{0x20, 0x7e},
                            {0xa0, 0x17f},
                            {0x400, 0x45f},
                            {0x1ea0, 0x1ef9},
                            {0x2010, 0x203a},
                            {0x20ac, 0x20ac}})
        for (uint32_t c = from; c <= to; ++c) out.insert(c);
    for (size_t i = 0; i < table.size();) {
        const auto b = static_cast<unsigned char>(table[i]);
        const int n = b < 0x80 ? 1 : b < 0xe0 ? 2 : b < 0xf0 ? 3 : 4;
        uint32_t c = n == 1 ? b : n == 2 ? b & 0x1f : n == 3 ? b & 0x0f : b & 0x07;
        for (int k = 1; k < n && i + size_t(k) < table.size(); ++k)
            c = (c << 6) | (static_cast<unsigned char>(table[i + size_t(k)]) & 0x3f);
        if (c >= 0x20) out.insert(c);
        i += size_t(n);
    }
    return out;
}

template <typename T>
void put(std::vector<char>& out, T v) {
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(char((uint64_t(v) >> (8 * i)) & 0xff));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: gen_font_metrics FONT.ttf GameText.tsv OUT.metrics\n");
        return 2;
    }
    std::ifstream tableIn(argv[2], std::ios::binary);
    const std::string table{std::istreambuf_iterator<char>(tableIn), {}};
    const std::set<uint32_t> chars = characters(table);

    FT_Library lib = nullptr;
    FT_Face face = nullptr;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, argv[1], 0, &face) != 0) {
        std::fprintf(stderr, "gen_font_metrics: cannot open %s\n", argv[1]);
        return 1;
    }
    std::vector<char> out = {'Z', 'G', 'F', 'M'};
    put<uint16_t>(out, 1);
    put<uint16_t>(out, kLargestSize);
    put<uint32_t>(out, uint32_t(chars.size()));
    for (uint32_t c : chars) put<uint32_t>(out, c);
    for (int size = 1; size <= kLargestSize; ++size) {
        // As SDL_ttf opens a face: the size in points at 72 dots per inch.
        FT_Set_Char_Size(face, 0, FT_F26Dot6(size) * 64, 0, 0);
        for (uint32_t c : chars) {
            int32_t advance = 0;
            int16_t left = 0, right = 0;
            const FT_UInt glyph = FT_Get_Char_Index(face, c);
            if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) {
                advance = int32_t(face->glyph->advance.x);
                if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_NORMAL) == 0 &&
                    face->glyph->bitmap.width > 0) {
                    left = int16_t(face->glyph->bitmap_left);
                    right = int16_t(left + int(face->glyph->bitmap.width));
                }
            }
            put<int32_t>(out, advance);
            put<int16_t>(out, left);
            put<int16_t>(out, right);
        }
    }
    FT_Done_Face(face);
    FT_Done_FreeType(lib);
    std::ofstream file(argv[3], std::ios::binary);
    file.write(out.data(), std::streamsize(out.size()));
    return file ? 0 : 1;
}
