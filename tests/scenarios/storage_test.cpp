// The real game on data folders that misbehave: one held by another copy of
// the game, a read-only one, a full disk. The mounts need root and a kernel
// that lets this process mount; elsewhere those tests are skipped, saying so.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "RunnerHarness.h"
#include "backends/common/DataFolder.h"

using scenario::run;
using scenario::TempDir;

namespace {

namespace fs = std::filesystem;

const std::string kReturning =
    "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n";
const char* kWarning = "Warning: Your progress could not be saved";

// The board, the small gems, the score and the mode of a `board` answer.
nlohmann::json gameOf(const scenario::Result& r) {
    auto all = r.all("board");
    if (all.empty()) return nullptr;
    const auto& b = all.back();
    return {b["board"], b["small"], b["score"], b["mode"]};
}

bool anyBroken(const fs::path& dir) {
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos) return true;
    return false;
}

// A mount made for one test and undone at its end.
class Mount {
public:
    Mount(const char* source, const fs::path& target, const char* type, unsigned long flags,
          const char* data) {
        if (::mount(source, target.c_str(), type, flags, data) == 0) {
            target_ = target;
        } else {
            error_ = std::strerror(errno);
        }
    }
    ~Mount() {
        if (!target_.empty()) ::umount2(target_.c_str(), MNT_DETACH);
    }
    bool ok() const { return !target_.empty(); }
    const std::string& error() const { return error_; }

private:
    fs::path target_;
    std::string error_;
};

// Plays a new game of mode 1 to its first turn and quits; the board it left.
nlohmann::json playAndQuit(const std::string& dir) {
    auto r = run(dir, kReturning + "start\nnew-game 1\nwait 1\nboard\nquit\n");
    return gameOf(r);
}

}  // namespace

TEST(Storage, ASecondCopyOfTheGameOnTheSameFolderIsRefused) {
    TempDir dir;
    engine::DataFolderLock held;
    std::string why;
    ASSERT_EQ(held.acquire(dir.str(), why), engine::DataFolderLock::Result::Held) << why;
    auto r = run(dir.str(), kReturning + "start\nquit\n", {.exitStatus = 3});
    EXPECT_NE(r.err.find("Another copy of Zarnel Gems is already running"), std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir.path() / "prefs.sqlite")) << "a refused copy must touch nothing";
    held.release();
    run(dir.str(), kReturning + "start\nquit\n");
}

TEST(Storage, AReadOnlyDataFolderLoadsTheGameAndWarnsOnce) {
    TempDir dir;
    const fs::path data = dir.path() / "data", view = dir.path() / "view";
    fs::create_directories(data);
    fs::create_directories(view);
    const nlohmann::json saved = playAndQuit(data.string());
    ASSERT_FALSE(saved.is_null());

    Mount bind(data.c_str(), view, nullptr, MS_BIND, nullptr);
    if (!bind.ok()) GTEST_SKIP() << "cannot bind-mount here (" << bind.error() << ")";
    Mount readOnly(nullptr, view, nullptr, MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
    if (!readOnly.ok())
        GTEST_SKIP() << "cannot remount read-only here (" << readOnly.error() << ")";

    // Moves are played and not stored: the final flush fails, so the runner exits 1.
    auto r = run(view.string(),
                 "start\nwait 1\nboard\ntap-cell 0\ntap-cell 1\nwait 1\ntap-cell 2\ntap-cell "
                 "3\nwait 1\nboard\n",
                 {.exitStatus = 1, .scriptFolder = dir.str()});
    auto boards = r.all("board");
    ASSERT_EQ(boards.size(), 2u) << r.raw;
    EXPECT_EQ(gameOf(r).is_null(), false);
    EXPECT_EQ((nlohmann::json{boards[0]["board"], boards[0]["small"], boards[0]["score"],
                              boards[0]["mode"]}),
              saved)
        << "the saved game must be resumed, not the first-start chooser";
    size_t warnings = 0;
    for (size_t at = r.err.find(kWarning); at != std::string::npos;
         at = r.err.find(kWarning, at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << r.err;
    EXPECT_FALSE(anyBroken(data));
}

TEST(Storage, AFullDiskNeverCostsTheStoredGame) {
    TempDir dir;
    const fs::path disk = dir.path() / "disk";
    fs::create_directories(disk);
    Mount tmpfs("zg-full", disk, "tmpfs", 0, "size=512k,mode=0700");
    if (!tmpfs.ok()) GTEST_SKIP() << "cannot mount a small tmpfs here (" << tmpfs.error() << ")";
    const fs::path data = disk / "data";
    fs::create_directories(data);
    const nlohmann::json saved = playAndQuit(data.string());
    ASSERT_FALSE(saved.is_null());

    // Fill the disk to the last byte.
    {
        std::ofstream filler(disk / "filler", std::ios::binary);
        const std::string block(4096, 'x');
        while (filler.write(block.data(), block.size())) {
        }
    }
    {
        std::ofstream last(disk / "filler-small", std::ios::binary);
        while (last.put('x')) last.flush();
    }
    auto full =
        run(data.string(), "start\nwait 1\nboard\ntap-cell 0\ntap-cell 1\nwait 1\nboard\nquit\n",
            {.exitStatus = 1});
    auto boards = full.all("board");
    ASSERT_FALSE(boards.empty()) << full.raw;
    EXPECT_EQ((nlohmann::json{boards[0]["board"], boards[0]["small"], boards[0]["score"],
                              boards[0]["mode"]}),
              saved)
        << "starting on a full disk must resume the stored game";
    EXPECT_FALSE(anyBroken(data)) << "a full disk is no damage: nothing may be moved aside";

    fs::remove(disk / "filler");
    fs::remove(disk / "filler-small");
    auto after = run(data.string(), "start\nwait 1\nboard\nquit\n", {.scriptFolder = dir.str()});
    EXPECT_EQ(gameOf(after), saved) << "with room again, the same game comes back";
}
