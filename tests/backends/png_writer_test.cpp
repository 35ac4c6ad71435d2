/*
 * Writes bitmaps to disk with engine::writePng and reads them back with stb_image, a separate
 * decoder, so an encoding error cannot cancel itself out on reading. The fixture gives each test
 * an empty temporary folder, which lets a test list that folder afterwards to see what a write
 * left behind. It deletes the folder when the test ends.
 */
#include "backends/common/PngWriter.h"

#include <gtest/gtest.h>

#include <filesystem>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {

class PngWriterTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zg_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The same seed and test name give the same path again, so leftovers of an interrupted run
        // must go before the folder is listed.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST_F(PngWriterTest, RoundTripKeepsEveryPixelAndLeavesNoTemporaryFile) {
    engine::Bitmap bmp(5, 3);
    // The channels vary in different ways, so swapped rows or channels show. The last pixel, (4,
    // 2), is {200, 200, 6, 95}; no value leaves the range of uint8_t.
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            bmp.at(x, y) = {uint8_t(x * 50), uint8_t(y * 100), uint8_t(x + y),
                            uint8_t(255 - x * 40)};
    const std::string path = (dir / "shot.png").string();
    ASSERT_TRUE(engine::writePng(path, bmp));

    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr) << "the written file is not a readable PNG";
    ASSERT_EQ(w, 5);
    ASSERT_EQ(h, 3);
    for (int i = 0; i < 15; ++i) {
        const engine::Rgba8& p = bmp.pixels[size_t(i)];
        EXPECT_EQ((engine::Rgba8{data[i * 4], data[i * 4 + 1], data[i * 4 + 2], data[i * 4 + 3]}),
                  p)
            << "pixel " << i << " changed: rows or channels are out of order";
    }
    stbi_image_free(data);

    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"shot.png"}) << "a temporary file was left behind";
}

TEST_F(PngWriterTest, ReplacesAnExistingFile) {
    const std::string path = (dir / "a.png").string();
    ASSERT_TRUE(engine::writePng(path, engine::Bitmap(2, 2, {1, 2, 3, 255})));
    ASSERT_TRUE(engine::writePng(path, engine::Bitmap(4, 1, {9, 9, 9, 255})));
    int w = 0, h = 0, n = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 1);
    stbi_image_free(data);
}

TEST_F(PngWriterTest, FailsCleanlyOnEmptyBitmapOrMissingFolder) {
    EXPECT_FALSE(engine::writePng((dir / "empty.png").string(), engine::Bitmap()));
    // The bitmap is valid here; the missing parent folders make the write fail, and the check
    // below also proves that they were not created.
    EXPECT_FALSE(engine::writePng((dir / "no" / "such" / "x.png").string(), engine::Bitmap(1, 1)));
    EXPECT_TRUE(fs::is_empty(dir)) << "a failed write left a file behind";
}

}  // namespace
