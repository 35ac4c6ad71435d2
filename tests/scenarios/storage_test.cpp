// The real game on data folders that misbehave: one held by another copy of
// the game, a read-only one, a full disk, and stores holding values the game
// cannot read (NULL, a real number, a blob, an integer beyond int, text where
// a number belongs), each of which costs that value alone. The mounts need
// root and a kernel that lets this process mount; elsewhere those tests are
// skipped, saying so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "RunnerHarness.h"
#include "backends/common/DataFolder.h"
#include "reliability/Child.h"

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

void sql(const fs::path& db, const std::string& statement) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(c, statement.c_str(), nullptr, nullptr, &message), SQLITE_OK)
        << statement << ": " << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(c);
}

// The game's table refuses NULL values; a file written by hand or by an older
// version may hold one, so the tests' table lets them in.
void allowNull(const fs::path& db) {
    sql(db,
        "CREATE TABLE loose (key TEXT PRIMARY KEY, value); INSERT INTO loose SELECT * FROM prefs;"
        "DROP TABLE prefs; ALTER TABLE loose RENAME TO prefs;");
}

nlohmann::json member(const nlohmann::json& object, const std::string& key) {
    return object.is_object() ? object.value(key, nlohmann::json()) : nlohmann::json();
}

// A returning player's folder: a game of mode 1 one turn in, a best score of
// mode 2, statistics. Returns the game left on the board.
nlohmann::json playedFolder(const std::string& dir) {
    auto r = run(dir, kReturning + "pref-int best_2 905\nstart\nnew-game 1\nwait 1\nboard\nquit\n");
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

// A folder read-only at start: the game says so at load, before any move;
// once the folder can be written again, the next save reopens the store for
// writing and stores everything played meanwhile, and quitting succeeds.
// Both after a clean quit and after a kill, which leaves the journal and its
// shared memory beside the file (SQLite then opens it read-only, says
// nothing, and even grants the write lock).
TEST(Storage, AFolderReadOnlyAtStartIsWrittenOnceItCanBeAgain) {
    for (const char* end : {"quit", "crash"}) {
        SCOPED_TRACE(end);
        TempDir dir;
        const fs::path data = dir.path() / "data", view = dir.path() / "view";
        fs::create_directories(data);
        fs::create_directories(view);
        run(data.string(), kReturning + "start\nnew-game 1\nwait 1\n" + end + "\n");
        ASSERT_TRUE(fs::exists(data / "prefs.sqlite"));

        Mount bind(data.c_str(), view, nullptr, MS_BIND, nullptr);
        if (!bind.ok()) GTEST_SKIP() << "cannot bind-mount here (" << bind.error() << ")";
        auto readOnly = std::make_unique<Mount>(nullptr, view, nullptr,
                                                MS_BIND | MS_REMOUNT | MS_RDONLY, nullptr);
        if (!readOnly->ok())
            GTEST_SKIP() << "cannot remount read-only here (" << readOnly->error() << ")";

        // Its log goes beside the folders: the data folder cannot take it.
        const std::string errFile = (dir.path() / "game.err").string();
        signal(SIGPIPE, SIG_IGN);
        reliability::Child game(
            reliability::runnerArgs(ZG_GAME_EXE, ZG_ASSETS_DIR, view.string(), 1), errFile);
        ASSERT_TRUE(game.started());
        auto ask = [&](const std::string& command) {
            game.send(command);
            std::optional<std::string> line = game.readLine(60000);
            return line ? nlohmann::json::parse(*line, nullptr, false) : nlohmann::json();
        };
        auto errors = [&] {
            std::ifstream in(errFile);
            return std::string(std::istreambuf_iterator<char>(in), {});
        };
        ask("size 270 480");
        ask("start");
        ask("wait 1");
        EXPECT_NE(errors().find(kWarning), std::string::npos)
            << "the read-only folder must be told at load, before any move:\n"
            << errors();
        ask("tap-cell 0");
        ask("tap-cell 1");
        ask("wait 1");
        const nlohmann::json played = ask("board");

        // Writable again (a remount read-write, as after `mount -o remount,rw`).
        Mount writable(nullptr, view, nullptr, MS_BIND | MS_REMOUNT, nullptr);
        ASSERT_TRUE(writable.ok()) << writable.error();
        ask("tap-cell 2");
        ask("tap-cell 3");
        ask("wait 1");
        const nlohmann::json last = ask("board");
        ask("quit");
        game.endScript();
        EXPECT_EQ(game.wait(), 0) << "quitting once the folder is writable stores everything:\n"
                                  << errors();
        EXPECT_EQ(reliability::sanitizerLines(errors()), std::vector<std::string>{});

        auto after =
            run(data.string(), "start\nwait 1\nboard\nquit\n", {.scriptFolder = dir.str()});
        EXPECT_EQ(gameOf(after),
                  (nlohmann::json{last["board"], last["small"], last["score"], last["mode"]}))
            << "the moves played while the folder was read-only must be stored";
        EXPECT_NE(played, nullptr);
    }
}

namespace {

struct FlagCase {
    const char* label;
    const char* stored;  // an SQL literal, or nullptr for no flag at all
    const char* keptAs;  // what "isNewVersion.refused" then holds, or nullptr for nothing
    bool told = true;    // the player is told that stored data could not be read
};

class UnreadableFlag : public ::testing::TestWithParam<FlagCase> {};

}  // namespace

// The first start is told by the flag's presence, not by its value, and a
// store holding a game is never taken for a first start.
TEST_P(UnreadableFlag, NeverWipesTheStore) {
    const FlagCase& c = GetParam();
    TempDir dir;
    const nlohmann::json saved = playedFolder(dir.str());
    ASSERT_FALSE(saved.is_null());
    const fs::path db = dir.path() / "prefs.sqlite";
    allowNull(db);
    if (c.stored) {
        sql(db,
            std::string("UPDATE prefs SET value = ") + c.stored + " WHERE key = 'isNewVersion'");
    } else {
        sql(db, "DELETE FROM prefs WHERE key = 'isNewVersion'");
    }
    auto r = run(dir.str(), "start\nwait 1\nboard\nprefs\nquit\n");
    EXPECT_EQ(gameOf(r), saved) << "the saved game must be resumed: " << r.err;
    const auto prefs = r.first("prefs")["prefs"];
    EXPECT_EQ(member(prefs, "best_2"), 905) << r.err;
    EXPECT_TRUE(prefs.contains("stats"));
    EXPECT_EQ(member(prefs, "isNewVersion"), 1);
    if (c.keptAs) {
        EXPECT_EQ(member(prefs, "isNewVersion.refused"), c.keptAs) << r.err;
    } else {
        EXPECT_FALSE(prefs.contains("isNewVersion.refused"));
    }
    EXPECT_EQ(r.err.find("First start"), std::string::npos) << r.err;
    const char* told = "Warning: Part of your saved data could not be read; it is kept aside.";
    EXPECT_EQ(r.err.find(told) != std::string::npos, c.told) << r.err;

    // The copy is made once: a later start writes nothing more aside.
    auto again = run(dir.str(), "start\nprefs\nquit\n");
    const auto later = again.first("prefs")["prefs"];
    EXPECT_FALSE(later.contains("isNewVersion.refused-last")) << again.raw;
    EXPECT_EQ(again.err.find(told), std::string::npos) << "told once:\n" << again.err;
    EXPECT_EQ(member(later, "best_2"), 905);
}

INSTANTIATE_TEST_SUITE_P(Values, UnreadableFlag,
                         ::testing::Values(FlagCase{"null", "NULL", "NULL"},
                                           FlagCase{"real", "1.5", "1.5"},
                                           FlagCase{"blob", "x'01'", "X'01'"},
                                           FlagCase{"beyondInt", "1099511627776", "1099511627776"},
                                           FlagCase{"text", "'1'", "1", false},
                                           FlagCase{"absent", nullptr, nullptr, false}),
                         [](const auto& info) { return std::string(info.param.label); });

// Keys the game writes itself: an unreadable value reads as that key's
// default and is copied aside before the game writes the key again.
TEST(StoredValues, AnUnreadableValueOfTheGamesOwnKeysIsKeptAsideBeforeItIsWritten) {
    struct Case {
        const char* key;
        const char* stored;
        const char* keptAs;
    };
    const Case cases[] = {{"slot0", "x'00ff'", "X'00FF'"}, {"saveData", "2.5", "2.5"},
                          {"stats", "NULL", "NULL"},       {"music", "4294967296", "4294967296"},
                          {"undoCount_1", "0.5", "0.5"},   {"Lang", "x'41'", "X'41'"}};
    TempDir dir;
    ASSERT_FALSE(playedFolder(dir.str()).is_null());
    const fs::path db = dir.path() / "prefs.sqlite";
    allowNull(db);
    for (const Case& c : cases)
        sql(db,
            std::string("INSERT OR REPLACE INTO prefs VALUES ('") + c.key + "', " + c.stored + ")");
    auto r = run(dir.str(), "start\nnew-game 1\nwait 1\nprefs\nquit\n");
    const auto prefs = r.first("prefs")["prefs"];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(member(prefs, std::string(c.key) + ".refused"), c.keptAs) << r.err;
    }
    EXPECT_EQ(member(prefs, "best_2"), 905);
    EXPECT_TRUE(member(prefs, "slot0").is_string())
        << "the new game is stored over the refused value";
    // One line names every refused value.
    size_t lines = 0;
    for (size_t at = r.err.find("cannot read"); at != std::string::npos;
         at = r.err.find("cannot read", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u) << r.err;
}

// A running game that was stored but cannot be read: the player is told, the
// mode chooser opens, and the new game chosen there is stored beside the copy.
TEST(StoredValues, ARefusedSavedGameIsToldBeforeTheNewGameStarts) {
    struct Case {
        const char* label;
        const char* setUp;  // SQL run on a returning player's file
        const char* keptAs;
    };
    const Case cases[] = {
        {"malformed", "UPDATE prefs SET value = '1,2,damaged' WHERE key = 'slot0'", "1,2,damaged"},
        {"blob", "UPDATE prefs SET value = x'0102' WHERE key = 'slot0'", "X'0102'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        ASSERT_FALSE(playedFolder(dir.str()).is_null());
        sql(dir.path() / "prefs.sqlite", c.setUp);
        auto r = run(dir.str(),
                     "start\nwait 1\ntexts\nfind Menu_NewGame\nnew-game 0\nwait 1\nprefs\nquit\n");
        bool shown = false;
        const nlohmann::json texts = r.first("texts")["texts"];
        for (const auto& t : texts)
            shown |= t["text"] == "Your saved game could not be read; it is kept aside.";
        EXPECT_TRUE(shown) << "the banner tells it while the mode chooser waits: " << r.raw;
        EXPECT_TRUE(r.first("activeInHierarchy").value("activeInHierarchy", false))
            << "the mode chooser opens: " << r.raw;
        const auto prefs = r.first("prefs")["prefs"];
        EXPECT_EQ(member(prefs, "slot0.refused"), c.keptAs);
        EXPECT_TRUE(member(prefs, "slot0").is_string());
        EXPECT_EQ(member(prefs, "best_2"), 905);
    }
}
