/*
 * Drives the screenshot component through the shell fixture and checks which files appear in the
 * fixture's folder and which notices come out. A test starts a capture or a clearing through the
 * share pointer, steps frames or seconds where the work needs them, and then looks at the files
 * themselves. The clock override makes time-stamped file names predictable; it is set through a
 * free function, not on the fixture, so it has to be undone after a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/util/DateTime.h"
#include "game/localisation/ResourceManager.h"
#include "game/online/NativeShareControl.h"
#include "tests/game/ShellFixture.h"
#include "tests/game/log_lines.h"

namespace Zarnel::testing {
namespace {

namespace fs = std::filesystem;

// Width and height from a PNG's header; {0, 0} when the file is no PNG.
std::pair<int, int> pngSize(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    unsigned char h[24] = {};
    f.read(reinterpret_cast<char*>(h), 24);
    // A missing file, or one shorter than 24 bytes, fails the read and ends here as well. Width
    // and height follow as big-endian numbers at offsets 16 and 20: bytes 00 00 02 80 give 2 * 256
    // + 128 = 640.
    if (!f || h[1] != 'P' || h[2] != 'N' || h[3] != 'G') return {0, 0};
    auto be = [&](int at) {
        return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3];
    };
    return {be(16), be(20)};
}

class ScreenshotTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        eng->createObject("ResourceManager").addComponent<ResourceManager>();
        share = &eng->createObject("NativeShareControl").addComponent<NativeShareControl>();
        frames(1);
    }
    void TearDown() override {
        // Runs even when an ASSERT has ended the test body early, so a fixed time cannot leak into
        // the next test.
        engine::setNowOverride(std::nullopt);
        ShellTest::TearDown();
    }
    NativeShareControl* share = nullptr;
};

TEST_F(ScreenshotTest, TheFixedCaptureReplacesAnOlderFileWithAPngOfTheScreen) {
    const fs::path file = folder / "screenshot.png";
    // These 16 bytes are too short for pngSize, so a leftover old file would read as {0, 0} and
    // fail the size check below.
    std::ofstream(file) << "an older capture";
    share->ShareScreenshotWithText("I scored 10 points");
    // No frame has run yet, so the deletion must happen inside the call itself.
    EXPECT_FALSE(fs::exists(file)) << "the older file goes before the capture";
    frames(3);
    EXPECT_EQ(pngSize(file), std::make_pair(renderer.w, renderer.h));
    ASSERT_EQ(notices.size(), 1u) << "the hand-off names the saved file";
    EXPECT_EQ(notices[0].text, "Screenshot saved: " + file.string());
}

TEST_F(ScreenshotTest, TheReadBackCaptureIsTimeStampedAndF12TakesOne) {
    engine::setNowOverride(engine::LocalDateTime{2017, 3, 5, 14, 7, 9, 0});
    share->Screenshot();
    frames(2);
    const fs::path file = folder / "05-03-2017_14-07-09_screenshot.png";
    EXPECT_EQ(pngSize(file), std::make_pair(renderer.w, renderer.h));
    // One second later gives a second file name, so the first capture cannot satisfy the checks on
    // the F12 one.
    engine::setNowOverride(engine::LocalDateTime{2017, 3, 5, 14, 7, 10, 0});
    eng->pushEvent(engine::KeyDown{"F12"});
    frames(2);
    EXPECT_EQ(pngSize(folder / "05-03-2017_14-07-10_screenshot.png"),
              std::make_pair(renderer.w, renderer.h));
    ASSERT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices[1].text,
              "Screenshot saved: " + (folder / "05-03-2017_14-07-10_screenshot.png").string());
}

TEST_F(ScreenshotTest, WhereTheFileGoesOnAsADownloadTheBannerSaysSoInsteadOfAPath) {
    png.handsOn = true;
    share->ShareScreenshotWithText("I scored 10 points");
    frames(3);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].text, "Screenshot downloaded");
}

TEST_F(ScreenshotTest, ACaptureThatNeverReachesTheDiskEndsTheWait) {
    // With a plain file in the folder's place, no path below it can be created.
    fs::remove_all(folder);
    std::ofstream(folder) << "a file where the folder was: nothing can be written";
    testing::ErrorLines errors;
    share->ShareScreenshotWithText("I scored 10 points");
    seconds(NativeShareControl::kFileDeadlineSeconds + 1);
    EXPECT_TRUE(notices.empty());
    bool ended = false;
    for (const auto& line : errors.lines) ended |= line.find("did not appear") != std::string::npos;
    EXPECT_TRUE(ended) << "the waiting routine must give up and say so";
    // Puts a real directory back where the fixture had one.
    fs::remove(folder);
    fs::create_directories(folder);
}

TEST_F(ScreenshotTest, ClearingDeletesOnlyPngFilesDirectlyInTheFolder) {
    fs::create_directories(folder / "sub");
    // other.png shows that the name does not matter, notes.txt that the extension does, and
    // sub/kept.png that the clearing does not descend.
    for (const char* name : {"screenshot.png", "05-03-2017_14-07-09_screenshot.png", "other.png",
                             "notes.txt", "sub/kept.png"})
        std::ofstream(folder / name) << "x";
    share->Clear_SavedScreenShots();
    EXPECT_FALSE(fs::exists(folder / "screenshot.png"));
    EXPECT_FALSE(fs::exists(folder / "05-03-2017_14-07-09_screenshot.png"));
    EXPECT_FALSE(fs::exists(folder / "other.png"));
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    EXPECT_TRUE(fs::exists(folder / "sub/kept.png"));
}

}  // namespace
}  // namespace Zarnel::testing
