// The preference store on a disk that fails: errors while opening, a file it
// may only read, rows it cannot use, files of another program. Whatever
// happens, a stored value is never lost and a damaged file is kept as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "backends/common/DataFolder.h"
#include "backends/common/SqlitePrefStore.h"
#include "engine/util/Log.h"
#include "reliability/FaultVfs.h"
#include "tests/backends/StoreFixture.h"

namespace {

using engine::PrefValue;
using storetest::readFile;
using storetest::Values;
namespace fs = std::filesystem;

// Names of the files in a folder other than the store's own.
std::vector<std::string> brokenFiles(const fs::path& dir) {
    // Matches the marker anywhere in the name, so a journal moved along with its database would
    // count as a second entry. The order is whatever the directory gives.
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(".broken-") != std::string::npos)
            out.push_back(e.path().filename().string());
    return out;
}

// Works on a connection of its own and creates the file if there is none, which lets a test
// prepare a database before the store sees it. The ASSERT leaves just this helper, so the calling
// test runs on after a failed open.
void exec(const fs::path& db, const char* sql) {
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &c), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(c, sql, nullptr, nullptr, &message), SQLITE_OK)
        << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(c);
}

// The store over the failing file system of reliability/FaultVfs.h.
class StoreFailures : public storetest::StoreTest {
protected:
    void SetUp() override {
        faultvfs::install();
        faultvfs::reset();
        StoreTest::SetUp();
    }
    void TearDown() override {
        faultvfs::reset();
        StoreTest::TearDown();
    }

    void storeSample() {
        auto store = open();
        store->setString("slot0", "the running game");
        store->setInt("best_2", 905);
        ASSERT_TRUE(store->flush());
    }
    const Values sample_{{"best_2", 905}, {"slot0", std::string("the running game")}};
};

// A file operation that fails once while the store opens: the values are
// read all the same (read-only for a moment), and nothing is moved aside.
TEST_F(StoreFailures, ATransientErrorWhileOpeningNeverCostsTheStoredValues) {
    storeSample();
    for (faultvfs::Op op : {faultvfs::Op::Open, faultvfs::Op::Read, faultvfs::Op::Write,
                            faultvfs::Op::Sync, faultvfs::Op::Truncate}) {
        for (int error : {SQLITE_IOERR, SQLITE_FULL}) {
            for (int k = 1; k <= 4; ++k) {
                SCOPED_TRACE(std::string(faultvfs::name(op)) + " call " + std::to_string(k) +
                             (error == SQLITE_FULL ? " full" : " I/O error"));
                faultvfs::arm({op, k, error, false});
                auto store = open();
                const bool fired = faultvfs::fired();
                faultvfs::reset();
                EXPECT_TRUE(brokenFiles(dir_).empty()) << "a healthy file was moved aside: "
                                                       << (errors_.empty() ? "" : errors_.back());
                EXPECT_EQ(store->all(), sample_);
                if (!fired) continue;
                // Writing works again once the disk does.
                store->setInt("moves", k);
                EXPECT_TRUE(store->flush());
                EXPECT_TRUE(store->writable());
                store.reset();
                auto again = open();
                EXPECT_EQ(again->getInt("moves"), k);
                again->deleteKey("moves");
                ASSERT_TRUE(again->flush());
            }
        }
    }
}

// A file that cannot be read at all is left alone: it is neither moved nor
// written, and the values come back once it can be read again.
TEST_F(StoreFailures, AFileThatCannotBeReadIsNeverWritten) {
    storeSample();
    const std::string before = readFile(dbPath());
    faultvfs::arm({faultvfs::Op::Read, 1, SQLITE_IOERR, true});
    auto store = open();
    EXPECT_TRUE(store->all().empty());
    EXPECT_FALSE(store->writable());
    store->setString("slot0", "a new game over the old one");
    EXPECT_FALSE(store->flush());
    faultvfs::reset();
    EXPECT_FALSE(store->flush()) << "values never read must not overwrite the file later";
    store.reset();
    EXPECT_TRUE(brokenFiles(dir_).empty());
    EXPECT_EQ(readFile(dbPath()), before);
    EXPECT_EQ(open()->all(), sample_);
}

// Each value the store cannot hold costs that value alone: it reads as
// missing, stays in the file, and is kept as SQL writes it under
// "<key>.refused" (the first refusal) and "<key>.refused-last" (the latest).
TEST_F(StoreFailures, RowsThatAreNoPreferencesAreRefusedOneByOneAndKept) {
    exec(dbPath(),
         // A text primary key still lets NULL in.
         "CREATE TABLE prefs (key TEXT PRIMARY KEY, value);"
         "INSERT INTO prefs VALUES (NULL, 1), ('best_1', 70), ('real', 1.5), ('blob', x'00'),"
         " ('huge', 9000000000), ('nothing', NULL), (12, 'numeric key');");
    auto store = open();
    const std::map<std::string, std::string> refused{
        {"blob", "X'00'"}, {"huge", "9000000000"}, {"nothing", "NULL"}, {"real", "1.5"}};
    EXPECT_EQ(store->refused(), refused);
    EXPECT_FALSE(store->recovered().empty()) << "the player is told";
    Values expected{{"12", std::string("numeric key")}, {"best_1", 70}};
    for (const auto& [key, text] : refused) {
        EXPECT_FALSE(store->hasKey(key)) << key;
        EXPECT_EQ(store->getInt(key, -3), -3) << key << " must read as its default";
        expected[key + ".refused"] = text;
    }
    EXPECT_EQ(store->all(), expected);
    EXPECT_EQ(errors_.size(), 2u) << "one line for the keyless row, one naming the refused ones";
    EXPECT_TRUE(brokenFiles(dir_).empty());
    store->setInt("best_1", 80);
    store->setInt("real", 2);
    ASSERT_TRUE(store->flush());
    store.reset();
    sqlite3* c = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &c), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(c, "SELECT count(*) FROM prefs", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 11) << "the refused rows stay, beside their copies";
    sqlite3_finalize(stmt);
    sqlite3_close(c);

    // Opened again: nothing new is written aside. A later, different refusal
    // of the same key goes beside the first, which is never overwritten.
    exec(dbPath(), "UPDATE prefs SET value = 7.25 WHERE key = 'huge'");
    store = open();
    EXPECT_EQ(store->getInt("real"), 2);
    EXPECT_FALSE(store->recovered().empty()) << "a new refusal is told";
    EXPECT_EQ(store->getString("huge.refused"), "9000000000");
    EXPECT_EQ(store->getString("huge.refused-last"), "7.25");
    EXPECT_FALSE(store->hasKey("blob.refused-last"));
    ASSERT_TRUE(store->flush());
    store = open();
    EXPECT_TRUE(store->recovered().empty()) << "a refusal is told once, not at every start";
    exec(dbPath(), "UPDATE prefs SET value = 8.5 WHERE key = 'huge'");
    store = open();
    EXPECT_EQ(store->getString("huge.refused"), "9000000000");
    EXPECT_EQ(store->getString("huge.refused-last"), "8.5");
}

TEST_F(StoreFailures, AnotherProgramsDatabaseIsMovedAsideUntouched) {
    for (const char* schema : {"CREATE TABLE notes (x); INSERT INTO notes VALUES ('mine');",
                               "CREATE TABLE prefs (name, amount, unit);"}) {
        SCOPED_TRACE(schema);
        exec(dbPath(), schema);
        const std::string before = readFile(dbPath());
        auto store = open();
        EXPECT_TRUE(store->all().empty());
        const auto moved = brokenFiles(dir_);
        ASSERT_EQ(moved.size(), 1u);
        EXPECT_EQ(readFile(dir_ / moved[0]), before) << "the file must be kept as it was";
        store.reset();
        for (const auto& name : moved) fs::remove(dir_ / name);
        fs::remove(dbPath());
        fs::remove(dbPath().string() + "-wal");
        fs::remove(dbPath().string() + "-shm");
    }
}

TEST_F(StoreFailures, AnEmptyFileStartsAFreshStoreWithALogLine) {
    std::ofstream(dbPath()).flush();
    auto store = open();
    EXPECT_TRUE(store->all().empty());
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_NE(errors_[0].find("empty"), std::string::npos) << errors_[0];
}

TEST_F(StoreFailures, TheFolderAndTheFilesAreTheOwnersOnly) {
    const mode_t old = umask(0);
    const fs::path folder = dir_ / "new" / "zarnel-gems";
    {
        auto store = engine::openSqlitePrefStore(folder.string());
        store->setInt("sound", 1);
        ASSERT_TRUE(store->flush());
        umask(old);
        auto mode = [](const fs::path& p) {
            struct stat st {};
            EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
            return st.st_mode & 0777;
        };
        EXPECT_EQ(mode(folder), 0700u);
        EXPECT_EQ(mode(folder / "prefs.sqlite"), 0600u);
        EXPECT_EQ(mode(folder / "prefs.sqlite-wal"), 0600u);
    }
    umask(old);
}

// A best score is only ever raised, also when the file holds a greater one
// than this store has seen.
TEST_F(StoreFailures, RaisingAnIntegerNeverLowersTheStoredOne) {
    auto store = open();
    store->raiseInt("best_0", 905);
    ASSERT_TRUE(store->flush());
    exec(dbPath(), "UPDATE prefs SET value = 1000 WHERE key = 'best_0'");
    store->raiseInt("best_0", 950);
    store->raiseInt("best_1", 10);
    store->raiseInt("best_1", 5);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(store->getInt("best_1"), 10);
    store.reset();
    EXPECT_EQ(open()->all(), (Values{{"best_0", 1000}, {"best_1", 10}}));

    auto memory = engine::makeMemoryPrefStore();
    memory->setString("best_0", "damaged");
    memory->raiseInt("best_0", 3);
    memory->raiseInt("best_0", 2);
    EXPECT_EQ(memory->getInt("best_0"), 3);
}

TEST_F(StoreFailures, ASecondLockOnTheDataFolderIsRefused) {
    engine::DataFolderLock first, second;
    std::string why;
    ASSERT_EQ(first.acquire(dir_.string(), why), engine::DataFolderLock::Result::Held) << why;
    EXPECT_EQ(second.acquire(dir_.string(), why), engine::DataFolderLock::Result::InUse);
    first.release();
    EXPECT_EQ(second.acquire(dir_.string(), why), engine::DataFolderLock::Result::Held) << why;
}

}  // namespace
