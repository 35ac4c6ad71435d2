/*
 * Exercises the SQLite preference store against real files, from ordinary round trips to locked,
 * corrupted and unusable ones. Most tests write through one store, end its life, then open another
 * on the same path, so that what is compared comes from the file and not from the first store's
 * memory. Writes stay pending inside a store until flush() commits them, and reads already see
 * them. Failures are provoked from outside, through a second SQLite connection or by overwriting
 * bytes, and the lines collected in errors_ show whether the store reported them.
 */
#include "backends/common/SqlitePrefStore.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/util/DateTime.h"
#include "tests/backends/StoreFixture.h"

namespace {

using engine::PrefValue;
using storetest::readFile;
using storetest::Values;
namespace fs = std::filesystem;

// With a way in for another connection; the clock's override goes with each test.
class SqlitePrefStoreTest : public storetest::StoreTest {
protected:
    void TearDown() override {
        engine::setNowOverride(std::nullopt);
        StoreTest::TearDown();
    }

    // A second connection to the same file, as another process would have.
    sqlite3* otherConnection() {
        // The caller owns the returned handle and must close it. The open is checked with EXPECT
        // because ASSERT returns without a value, which does not compile in a function that
        // returns one.
        sqlite3* db = nullptr;
        EXPECT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
        return db;
    }
};

TEST_F(SqlitePrefStoreTest, FlushedValuesSurviveAReopenWithTheirTypes) {
    {
        auto store = open();
        store->setInt("best_2", 1500);
        store->setString("slot0", "0,0,1,2,3");
        // Text that looks like a number is the hard case: a column with integer or numeric
        // affinity would turn "42" into the integer 42 and lose its type.
        store->setString("numeric text", "42");
        store->setInt("negative", -7);
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_EQ(store->all(), (Values{{"best_2", 1500},
                                    {"negative", -7},
                                    {"numeric text", std::string("42")},
                                    {"slot0", std::string("0,0,1,2,3")}}));
    EXPECT_EQ(store->getInt("numeric text", -1), -1) << "a string must not come back as an int";
    EXPECT_TRUE(errors_.empty());

    // The journal mode is kept in the file, so another connection can check it.
    sqlite3* other = otherConnection();
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
    // The text of a column is valid only until its statement is finalized, so the comparison comes
    // first. The statement must go before the connection, since sqlite3_close refuses while one is
    // still open.
    sqlite3_finalize(stmt);
    sqlite3_close(other);
}

TEST_F(SqlitePrefStoreTest, WritesNotFlushedAreLostWhenTheStoreIsDropped) {
    {
        auto store = open();
        store->setInt("sound", 1);
        store->setString("Lang", "English");
        ASSERT_TRUE(store->flush());
        // One pending change of each kind, an overwrite, a removal and a new key, so the reopen
        // below shows that none of them leaked into the file.
        store->setInt("sound", 0);
        store->deleteKey("Lang");
        store->setInt("music", 1);
        EXPECT_EQ(store->getInt("sound", -1), 0) << "reads must see pending writes";
        EXPECT_FALSE(store->hasKey("Lang"));
        // Dropped without a flush, as a crash would.
    }
    auto store = open();
    EXPECT_EQ(store->all(), (Values{{"Lang", std::string("English")}, {"sound", 1}}));
}

TEST_F(SqlitePrefStoreTest, DeleteAllIsCommittedByTheNextFlushOnly) {
    {
        auto store = open();
        store->setInt("a", 1);
        store->setInt("b", 2);
        ASSERT_TRUE(store->flush());
        store->deleteAll();
        EXPECT_TRUE(store->all().empty());
    }
    {
        auto store = open();
        EXPECT_EQ(store->all(), (Values{{"a", 1}, {"b", 2}})) << "deleteAll was not flushed";
        // The order matters: a write made after deleteAll must survive the same flush that clears
        // the old keys.
        store->deleteAll();
        store->setInt("isNewVersion", 1);
        EXPECT_FALSE(store->hasKey("a"));
        ASSERT_TRUE(store->flush());
    }
    auto store = open();
    EXPECT_EQ(store->all(), (Values{{"isNewVersion", 1}}));
}

TEST_F(SqlitePrefStoreTest, FailedFlushKeepsTheWritesAndReportsIt) {
    auto store = open();
    store->setInt("best_0", 10);
    ASSERT_TRUE(store->flush());

    // Another writer holds the file; our flush cannot get its write lock.
    sqlite3* other = otherConnection();
    // In WAL mode this blocks other writers but not readers, so only the flush is held up.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    store->setInt("best_0", 20);
    store->setString("slot0", "game");
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(errors_.size(), 1u) << "a failed flush must log one error line";
    EXPECT_EQ(store->getInt("best_0"), 20);
    EXPECT_EQ(store->getString("slot0"), "game");

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // Nothing is set again after the failed flush, so 20 and "game" can reach the file only if
    // that flush kept them pending.
    EXPECT_TRUE(store->flush()) << "the pending writes should go through once the file is free";
    store.reset();
    EXPECT_EQ(open()->all(), (Values{{"best_0", 20}, {"slot0", std::string("game")}}));
}

TEST_F(SqlitePrefStoreTest, FlushFailingHalfwayLeavesTheFileAsItWas) {
    auto store = open();
    store->setInt("a", 1);
    ASSERT_TRUE(store->flush());

    // Make the write of one key fail after others in the same flush were written.
    sqlite3* other = otherConnection();
    // The trigger lives in the database file, so it also fires for the store's own connection.
    // RAISE(ABORT) undoes only the failing statement and leaves the transaction open, so the
    // removal of "a" stays undone only if the store rolls the whole flush back.
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'zz' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    store->deleteAll();
    store->setInt("b", 2);
    store->setInt("zz", 3);
    EXPECT_FALSE(store->flush());
    EXPECT_EQ(store->all(), (Values{{"b", 2}, {"zz", 3}}));
    // A second store reads the file while the first still holds b and zz as pending, which tells
    // the committed state from the unsaved one.
    EXPECT_EQ(open()->all(), (Values{{"a", 1}})) << "a failed flush wrote part of its changes";

    ASSERT_EQ(sqlite3_exec(other, "DROP TRIGGER refuse", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    EXPECT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(open()->all(), (Values{{"b", 2}, {"zz", 3}}));
}

TEST_F(SqlitePrefStoreTest, CorruptFileIsMovedAsideAndAnEmptyStoreStarts) {
    const std::string garbage(4096, '\x5a');
    std::ofstream(dbPath(), std::ios::binary) << garbage;
    // SQLite finds a journal by the database's name, so this one has to move along with the broken
    // file and not stay beside the new one.
    std::ofstream(dir_ / "prefs.sqlite-wal", std::ios::binary) << "stale journal";
    engine::setNowOverride(engine::LocalDateTime{2026, 1, 2, 3, 4, 5, 0});
    // A name already taken from an earlier failure must not be overwritten.
    std::ofstream(dir_ / "prefs.sqlite.broken-20260102-030405") << "earlier";

    auto store = open();
    ASSERT_NE(store, nullptr);
    EXPECT_TRUE(store->all().empty());
    EXPECT_EQ(errors_.size(), 1u);
    // The fixed clock gives 20260102-030405. That name is taken, so "-1" is added, and the
    // journal's "-wal" follows after it.
    const fs::path moved = dir_ / "prefs.sqlite.broken-20260102-030405-1";
    EXPECT_EQ(readFile(moved), garbage) << "the broken file must be kept, unchanged";
    EXPECT_EQ(readFile(dir_ / "prefs.sqlite.broken-20260102-030405-1-wal"), "stale journal");
    EXPECT_EQ(readFile(dir_ / "prefs.sqlite.broken-20260102-030405"), "earlier");

    store->setInt("best_1", 5);
    ASSERT_TRUE(store->flush());
    store.reset();
    EXPECT_EQ(open()->all(), (Values{{"best_1", 5}})) << "the new store should be usable";
}

TEST_F(SqlitePrefStoreTest, DamagedPagesBehindAValidHeaderAreMovedAsideToo) {
    {
        auto store = open();
        for (int i = 0; i < 300; ++i) store->setString("key" + std::to_string(i), "value");
        ASSERT_TRUE(store->flush());
    }
    // The damage below ends at byte 4096 + 8192 = 12288, so a larger file is overwritten in place
    // and does not grow.
    ASSERT_GT(fs::file_size(dbPath()), 3 * 4096u);
    {
        std::fstream f(dbPath(), std::ios::in | std::ios::out | std::ios::binary);
        // Skipping the first 4096 bytes keeps the SQLite header valid, so the damage shows only
        // when later pages are read.
        f.seekp(4096);
        const std::string damage(8192, '\xff');
        f.write(damage.data(), static_cast<std::streamsize>(damage.size()));
    }
    const std::string damaged = readFile(dbPath());
    engine::setNowOverride(engine::LocalDateTime{2026, 7, 8, 9, 10, 11, 0});

    auto store = open();
    EXPECT_TRUE(store->all().empty());
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_EQ(readFile(dir_ / "prefs.sqlite.broken-20260708-091011"), damaged);
}

TEST_F(SqlitePrefStoreTest, FolderThatCannotHoldAStoreFallsBackToMemory) {
    // A regular file stands where a parent folder is needed, so creating the folder fails whatever
    // the user's permissions are.
    std::ofstream(dir_ / "plain-file") << "x";
    auto store = engine::openSqlitePrefStore((dir_ / "plain-file" / "data").string());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(errors_.size(), 1u);
    EXPECT_FALSE(store->writable());
    store->setString("Lang", "English");
    EXPECT_FALSE(store->flush()) << "nothing reached a disk, so the flush must not report success";
    EXPECT_EQ(store->getString("Lang"), "English");
}

// The same operations on the memory store and the SQLite store (flushed and
// reopened at points) must leave the same values.
TEST_F(SqlitePrefStoreTest, BehavesLikeTheMemoryStore) {
    auto memory = engine::makeMemoryPrefStore();
    auto sqlite = open();
    // Comparing after every single operation pins a difference to the step that caused it.
    auto both = [&](auto op) {
        op(*memory);
        op(*sqlite);
        EXPECT_EQ(sqlite->all(), memory->all());
    };
    for (int round = 0; round < 3; ++round) {
        both([](engine::PrefStore& s) { s.setInt("k1", 1); });
        both([](engine::PrefStore& s) { s.setString("k1", "one"); });
        both([&](engine::PrefStore& s) { s.setInt(fmt::format("r{}", round), round); });
        both([](engine::PrefStore& s) { s.deleteKey("k1"); });
        both([](engine::PrefStore& s) { s.setString("k2", ""); });
        // Clears r0 and r1 in the middle of a round, so k3 is written after a pending clear. After
        // the last round r2, k2 and k3 remain.
        if (round == 1) both([](engine::PrefStore& s) { s.deleteAll(); });
        both([](engine::PrefStore& s) { s.setInt("k3", INT32_MIN); });
        ASSERT_TRUE(sqlite->flush());
        // The new store opens before the assignment destroys the old one, so both briefly have the
        // file in use.
        sqlite = open();
        EXPECT_EQ(sqlite->all(), memory->all()) << "after reopening in round " << round;
    }
    EXPECT_TRUE(sqlite->hasKey("k2"));
    EXPECT_EQ(sqlite->getString("k2", "default"), "");
    EXPECT_TRUE(errors_.empty());
}

}  // namespace
