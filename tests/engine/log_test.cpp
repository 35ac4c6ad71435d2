/*
 * Checks where log lines go: to captures, to stderr and to a file that is appended, capped and
 * private to its owner. The log's settings belong to the whole process, so the fixture silences
 * stderr and makes a fresh folder before each test, then closes the file and restores stderr
 * afterwards. The tests read files back while the log still holds them open, which shows that
 * lines are not kept in a buffer.
 */
#include "engine/util/Log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

namespace {

// Returns the whole content, or an empty string if the file cannot be opened.
std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class LogTest : public testing::Test {
protected:
    void SetUp() override {
        engine::log::setStderr(false);
        // An array and not a pointer to a literal, because mkdtemp writes the folder's final name
        // into it.
        char pattern[] = "/tmp/zg-log-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        // Closes the log file before its folder is removed, so the next test does not go on
        // writing to it.
        engine::log::setFile("");
        engine::log::setStderr(true);
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
};

TEST_F(LogTest, CapturesSeeEachLineWithItsLevelUntilRemoved) {
    std::vector<std::pair<engine::log::Level, std::string>> seen;
    int id = engine::log::addCapture([&](engine::log::Level level, std::string_view line) {
        // Copies the text, since a string_view does not own it. The capture refers to the local
        // `seen`, so it must be removed before the test returns.
        seen.emplace_back(level, std::string(line));
    });
    engine::log::info("hello");
    engine::log::error("broken");
    engine::log::removeCapture(id);
    engine::log::info("after removal");

    using L = engine::log::Level;
    std::vector<std::pair<L, std::string>> expected = {{L::Info, "hello"}, {L::Error, "broken"}};
    EXPECT_EQ(seen, expected);
}

TEST_F(LogTest, FileIsAppendedAndHoldsEachLineAtOnce) {
    const auto path = dir_ / "game.log";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // log opens the file.
    std::ofstream(path) << "earlier run\n";
    engine::log::setFile(path.string());
    engine::log::info("first");
    // Read while the log still has the file open: a crash now must not lose the line.
    EXPECT_EQ(readFile(path), "earlier run\n[info] first\n");
    engine::log::error("second");
    EXPECT_EQ(readFile(path), "earlier run\n[info] first\n[error] second\n");

    engine::log::setFile("");
    engine::log::info("not in the file");
    EXPECT_EQ(readFile(path), "earlier run\n[info] first\n[error] second\n");
}

TEST_F(LogTest, DetailsGoToTheFileButNotToTheTerminal) {
    const auto path = dir_ / "game.log";
    engine::log::setFile(path.string());
    // The fixture turned stderr off; without this the captured text would be empty.
    engine::log::setStderr(true);
    testing::internal::CaptureStderr();
    engine::log::detail("an event");
    engine::log::info("a note");
    const std::string terminal = testing::internal::GetCapturedStderr();
    engine::log::setStderr(false);
    EXPECT_EQ(terminal, "[info] a note\n");
    EXPECT_EQ(readFile(path), "[detail] an event\n[info] a note\n");
}

TEST_F(LogTest, UnopenableFileIsReportedAsAnError) {
    std::vector<std::string> errors;
    int id = engine::log::addCapture([&](engine::log::Level level, std::string_view line) {
        if (level == engine::log::Level::Error) errors.emplace_back(line);
    });
    engine::log::setFile((dir_ / "missing-folder" / "game.log").string());
    engine::log::info("still works");
    // A pipe at the log's name would hold the game until a reader came.
    const auto fifo = dir_ / "fifo.log";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    engine::log::setFile(fifo.string());
    engine::log::info("still works");
    engine::log::removeCapture(id);
    // One error for each setFile that failed. The info lines are filtered out and show only that
    // logging goes on without a file.
    EXPECT_EQ(errors.size(), 2u);
}

TEST_F(LogTest, ANewFileIsTheOwnersOnly) {
    // With an empty mask the file's mode is exactly what the log asks for; the usual mask could
    // hide a mode that is too wide. It is process-wide, so it is put back right after the file is
    // made.
    const mode_t old = umask(0);
    engine::log::setFile((dir_ / "game.log").string());
    umask(old);
    engine::log::info("line");
    struct stat st {};
    ASSERT_EQ(stat((dir_ / "game.log").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

}  // namespace

namespace {

TEST_F(LogTest, TheFileIsCappedKeepingOneOlderFileBesideIt) {
    const auto path = dir_ / "game.log";
    const auto older = dir_ / "game.log.1";
    std::ofstream(path) << std::string(3000, 'x') << "\n";  // a long earlier run
    engine::log::setFile(path.string(), 1000);
    EXPECT_EQ(readFile(older).size(), 3001u) << "a file over the cap moves aside at start";
    // Ten lines of 14 bytes and ninety of 15 make 1490 bytes, more than the cap of 1000, so the
    // file has to move aside at least once more.
    for (int i = 0; i < 100; ++i) engine::log::info("line " + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(path), 1000u) << "the file never grows past its cap";
    EXPECT_NE(readFile(path).find("[info] line 99\n"), std::string::npos)
        << "the newest lines are in the file";
    EXPECT_NE(readFile(older).find("[info] line"), std::string::npos)
        << "the lines before them in the older file";
    // The 3001 bytes moved at the start must be gone by now: a newer file replaces the older one
    // and is not added to it.
    EXPECT_LE(std::filesystem::file_size(older), 1000u);
}

}  // namespace
