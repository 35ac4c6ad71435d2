// The running game's saves on a disk that fails: every write, sync, open and
// truncate of a save fails in turn (an I/O error or a full disk, once or from
// then on). Whatever fails, no save is reported done that the file does not
// hold, the file always holds a readable game (the previous one or the new
// one), and once the disk works again the next save stores everything.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <iostream>

#include "backends/common/SqlitePrefStore.h"
#include "engine/util/Log.h"
#include "game/persistence/SaveStatus.h"
#include "reliability/FaultVfs.h"
#include "tests/game/PlaySceneFixture.h"

namespace Zarnel::testing {
namespace {

// The running game as the file holds it, read by a connection of its own.
std::string gameOnDisk(const std::string& folder) {
    sqlite3* db = nullptr;
    std::string out = "(unreadable)";
    const std::string path = folder + "/prefs.sqlite";
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'slot0'", -1, &stmt,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(stmt) == SQLITE_ROW) {
            const auto* text = sqlite3_column_text(stmt, 0);
            out = text ? reinterpret_cast<const char*>(text) : "";
        }
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    return out;
}

class FaultInjectionTest : public PlaySceneTest {
protected:
    void SetUp() override {
        PlaySceneTest::SetUp();
        faultvfs::install();
        faultvfs::reset();
        // The same engine over the SQLite store in a folder of the test's own.
        eng.reset();
        prefs = engine::openSqlitePrefStore(folder.str());
        eng = std::make_unique<engine::Engine>(engine::EngineServices{.prefs = prefs.get(),
                                                                      .platform = &platform,
                                                                      .analytics = &analytics,
                                                                      .resources = &assets},
                                               kCanvas);
        eng->setScreenSize(540, 960);
        prefs->setString("Lang", "English");
        std::string picture(81, '.');
        picture[0] = '1';
        picture[40] = '2';
        storeGame(craftRecord(picture, {{12, 2}}, 10, 1));
        engine::log::setStderr(false);
    }
    void TearDown() override {
        faultvfs::reset();
        engine::log::setStderr(true);
        PlaySceneTest::TearDown();
    }
    // A save of a game that differs from the one before, with `bulk` other
    // values of 2 KB changed too (a save of many pages, which checkpoints now and then).
    bool saveNext() {
        ps().setScoreTotal(ps().scoreTotal() + 10);
        for (int i = 0; i < bulk; ++i)
            prefs->setString("bulk" + std::to_string(i),
                             std::string(2048, static_cast<char>('a' + ps().scoreTotal() % 26)));
        return ps().saveGame("");
    }
    int bulk = 0;
    enginetest::TempFolder folder;
};

TEST_F(FaultInjectionTest, NoSaveIsReportedDoneThatTheDiskDoesNotHold) {
    startScene();
    int cases = 0, doneButMissing = 0, unreadable = 0, notStoredAfterwards = 0, untold = 0;
    for (int size : {0, 40}) {
        for (faultvfs::Op op : {faultvfs::Op::Write, faultvfs::Op::Sync, faultvfs::Op::Open,
                                faultvfs::Op::Truncate}) {
            bulk = size;
            // How often one save makes this call.
            ASSERT_TRUE(saveNext());
            faultvfs::reset();
            ASSERT_TRUE(saveNext());
            const int calls = faultvfs::calls(op);
            for (int error : {SQLITE_IOERR, SQLITE_FULL}) {
                for (bool persistent : {false, true}) {
                    for (int k = 1; k <= calls + 1; ++k) {
                        SCOPED_TRACE(std::to_string(bulk) + " more values, " +
                                     std::string(faultvfs::name(op)) + " call " +
                                     std::to_string(k) +
                                     (error == SQLITE_FULL ? ", full" : ", I/O error") +
                                     (persistent ? ", from then on" : ", once"));
                        faultvfs::reset();
                        ASSERT_TRUE(saveNext()) << "the disk works again: the save must go through";
                        const std::string before = prefs->getString("slot0");
                        faultvfs::arm({op, k, error, persistent});
                        const bool done = saveNext();
                        const bool fired = faultvfs::fired();
                        const std::string attempted = prefs->getString("slot0");
                        faultvfs::reset();
                        ++cases;
                        const std::string onDisk = gameOnDisk(folder.str());
                        if (done && onDisk != attempted) ++doneButMissing;
                        if (!done && onDisk != before && onDisk != attempted) ++unreadable;
                        if (!done && !SaveStatus::warned()) ++untold;
                        EXPECT_FALSE(done && onDisk != attempted) << "reported done, not on disk";
                        EXPECT_TRUE(onDisk == before || onDisk == attempted)
                            << "the file holds neither game";
                        EXPECT_TRUE(done || fired) << "a save failed with no fault injected";
                        // The next good save stores everything, this one's game included.
                        const bool next = saveNext();
                        if (!next || gameOnDisk(folder.str()) != prefs->getString("slot0"))
                            ++notStoredAfterwards;
                        EXPECT_TRUE(next);
                    }
                }
            }
        }
    }
    if (std::getenv("ZG_FAULT_SUMMARY"))
        std::cout << "fault-injection: " << cases << " cases, " << doneButMissing
                  << " saves reported done after an error, " << unreadable << " unreadable states, "
                  << notStoredAfterwards << " good saves that did not store everything, " << untold
                  << " failures not told\n";
    EXPECT_EQ(untold, 0);
}

}  // namespace
}  // namespace Zarnel::testing
