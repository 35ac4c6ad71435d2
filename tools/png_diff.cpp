// Compares two PNG pictures of the same size and prints one JSON line: the
// largest channel difference, the mean one, and how many pixels differ by
// more than 2 and by more than 24 (filtering noise against a real change).
// With a third path it writes the difference, eight times brighter.
//
//   png_diff A.png B.png [DIFF.png]
// Exits 1 when a file cannot be read or the sizes differ.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: png_diff A.png B.png [DIFF.png]\n");
        return 2;
    }
    int w[2], h[2], n;
    unsigned char* px[2];
    for (int i = 0; i < 2; ++i) {
        px[i] = stbi_load(argv[1 + i], &w[i], &h[i], &n, 3);
        if (!px[i]) {
            std::printf("{\"error\": \"cannot read %s\"}\n", argv[1 + i]);
            return 1;
        }
    }
    if (w[0] != w[1] || h[0] != h[1]) {
        std::printf("{\"error\": \"sizes differ: %dx%d and %dx%d\"}\n", w[0], h[0], w[1], h[1]);
        return 1;
    }
    const size_t pixels = size_t(w[0]) * size_t(h[0]);
    std::vector<unsigned char> diff(pixels * 3);
    int worst = 0;
    size_t over2 = 0, over24 = 0;
    double sum = 0;
    for (size_t i = 0; i < pixels; ++i) {
        int m = 0;
        for (size_t c = 0; c < 3; ++c) {
            int d = std::abs(int(px[0][i * 3 + c]) - int(px[1][i * 3 + c]));
            m = std::max(m, d);
            sum += d;
            diff[i * 3 + c] = (unsigned char)std::min(255, d * 8);
        }
        worst = std::max(worst, m);
        over2 += m > 2;
        over24 += m > 24;
    }
    std::printf(
        "{\"maxDiff\": %d, \"meanDiff\": %.4f, \"pixelsOver2\": %zu, \"pixelsOver24\": %zu, "
        "\"pixels\": %zu}\n",
        worst, sum / double(pixels * 3), over2, over24, pixels);
    if (argc > 3 && !stbi_write_png(argv[3], w[0], h[0], 3, diff.data(), w[0] * 3)) return 1;
    stbi_image_free(px[0]);
    stbi_image_free(px[1]);
    return 0;
}
