/*
 * Drives the scenario runner with short command scripts and checks its contract: the JSON answers,
 * exit statuses, stored preferences, screenshots and command-line options. Each test gives a run a
 * temporary directory, and reusing that directory for a later run is how state that outlives the
 * process is observed. Options passed to the run announce the exit status a test expects, and an
 * unannounced status is itself a test failure. Comparisons between runs use separate directories,
 * so only the option under test differs.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <fstream>

#include "RunnerHarness.h"

using scenario::run;
using scenario::TempDir;

TEST(Runner, EveryCommandAnswersOneLineAndErrorsSetTheExitStatus) {
    TempDir dir;
    auto r = run(dir.str(),
                 "# a comment line\n"
                 "pref-int answer 42\n"
                 "pref-string greeting hello there  \n"
                 "prefs\n"
                 "start\n"
                 "wait 0.5\n"
                 "frames 3\n"
                 "bogus command\n"
                 "wait soon\n"
                 "find NoSuchObject\n"
                 "text Yes\n"
                 "screenshot " +
                     dir.str() +
                     "/shot.png\n"
                     "quit\n",
                 {.exitStatus = 1, .screen = std::nullopt});
    // Twelve commands give twelve lines: the # line gets no answer, while the three failing
    // commands and the final quit each get one.
    ASSERT_EQ(r.lines.size(), 12u) << r.raw;
    auto prefs = r.first("prefs")["prefs"];
    EXPECT_EQ(prefs["answer"], 42);
    EXPECT_EQ(prefs["greeting"], "hello there  ")
        << "the value is the rest of the line, spaces included";
    EXPECT_EQ(r.first("scene")["scene"], "PlayScene");
    // Errors do not stop the script: text, screenshot and quit come after the three failures and
    // still answer.
    EXPECT_EQ(r.all("error").size(), 3u) << "unknown command, bad argument, missing object";
    EXPECT_EQ(r.first("text")["text"], "Yes");
    auto shot = r.first("screenshot");
    EXPECT_EQ(shot["width"], 1080);
    EXPECT_EQ(shot["height"], 1920);
    std::ifstream png(dir.str() + "/shot.png", std::ios::binary);
    // Zero-filled, so a missing or short file fails the comparison instead of reading garbage.
    // Byte 0 of a PNG signature is not a letter; the letters P, N, G are bytes 1 to 3.
    char magic[4] = {};
    png.read(magic, 4);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_EQ(r.status, 1) << "errors in the script make the run fail at the end";
}

TEST(Runner, QuitKeepsWritesAndCrashLosesUnflushedOnes) {
    TempDir dir;
    // A clean run that ends with quit: everything the game wrote is kept.
    auto first = run(dir.str(), "start\nquit\n");
    EXPECT_EQ(first.status, 0) << first.raw;
    // This run never starts the game, so a sound entry can only have come from the first run's
    // store in the same directory.
    auto second = run(dir.str(), "prefs\n");
    auto prefs = second.first("prefs")["prefs"];
    EXPECT_TRUE(prefs.contains("sound"))
        << "the sound switches are written on the first start: " << second.raw;

    // pref-int flushes at once, so a crash right after keeps it.
    auto crashed = run(dir.str(), "pref-int kept 7\nstart\ncrash\n");
    EXPECT_EQ(crashed.first("crash")["crash"], true);
    auto after = run(dir.str(), "prefs\n");
    EXPECT_EQ(after.first("prefs")["prefs"]["kept"], 7);
}

TEST(Runner, TapByNameAndKeysReachTheGame) {
    TempDir dir;
    auto r = run(
        dir.str(),
        "size 720 1280\nstart\nfind Background\ntap Background\nkey Ctrl+Z\nkey Ctrl+\nsounds\n",
        {.exitStatus = 1});
    auto bg = r.first("activeInHierarchy");
    ASSERT_FALSE(bg.is_null()) << r.raw;
    // The background must fill the screen set by the size command, not the default one.
    EXPECT_EQ(bg["rect"], nlohmann::json::array({0, 0, 720, 1280}));
    EXPECT_FALSE(r.first("tap").is_null());
    EXPECT_EQ(r.all("error").size(), 1u) << "a key with a dangling modifier is refused: " << r.raw;
    EXPECT_TRUE(r.first("sounds")["sounds"].is_array());
}

// --now stops the local clock, so what the game dates (the saved game) is the
// same on every run; a malformed time is refused before anything runs.
TEST(Runner, NowFixesTheDatesTheGameWrites) {
    const std::string script =
        "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\nstart\n"
        "new-game normal\nwait 0.5\nprefs\n";
    // Each call gets a fresh directory, so the second game with the same time cannot simply resume
    // the first one's slot.
    auto slotAt = [&](const std::string& now) {
        TempDir dir;
        auto r = run(dir.str(), script, {.args = {"--now", now}});
        return r.first("prefs")["prefs"]["slot0"].get<std::string>();
    };
    const std::string slot = slotAt("2026-03-14T15:09:26");
    EXPECT_NE(slot.find("03:09:26 PM,2026/03/14"), std::string::npos) << slot;
    EXPECT_EQ(slotAt("2026-03-14T15:09:26"), slot) << "the same seed and time give the same game";

    // Month 13 does not exist. Status 2 marks a refused command line, distinct from the 1 that
    // script errors give.
    TempDir dir;
    auto bad =
        run(dir.str(), "prefs\n", {.exitStatus = 2, .args = {"--now", "2026-13-01T00:00:00"}});
    EXPECT_NE(bad.err.find("--now"), std::string::npos) << bad.err;
}

TEST(Harness, AnErrorExitTheTestDidNotAnnounceFailsTheTest) {
    // The macro passes only if the statement produces exactly one non-fatal failure containing
    // this text, so run must report a wrong status without a fatal assertion. The temporary
    // directory lives until the whole call ends.
    EXPECT_NONFATAL_FAILURE(run(TempDir().str(), "bogus command\n"),
                            "the game exited with status 1, expected 0");
    EXPECT_NONFATAL_FAILURE(run(TempDir().str(), "prefs\n", {.exitStatus = 1}),
                            "the game exited with status 0, expected 1");
}

TEST(Runner, DrawingEveryFrameChangesNoOutputAndNoScreenshot) {
    // A returning player's move, with screenshots while the gem travels and after.
    auto script = [](const std::string& dir) {
        return "pref-int isNewVersion 1\npref-string Lang English\npref-int uVarrHandsome 1\n"
               "start\nnew-game normal\nwait 1\nboard\n"
               "tap-cell 10\ntap-cell 80\nframes 6\nscreenshot " +
               dir + "/travel.png\nboard\nwait 2\nfind txtScore\nscreenshot " + dir +
               "/after.png\nboard\nquit\n";
    };
    TempDir plain, drawn;
    auto a = run(plain.str(), script(plain.str()));
    auto b = run(drawn.str(), script(drawn.str()), {.args = {"--render"}});
    // Answers can quote the run's own directory, which differs between the two runs, so each
    // occurrence becomes D. With dir "/t/a", "p /t/a/x" matches at 2, copies "p ", adds D,
    // continues from 6 and ends as "p D/x".
    auto unplaced = [](const std::string& raw, const std::string& dir) {
        std::string out;
        size_t from = 0;
        for (size_t at; (at = raw.find(dir, from)) != std::string::npos; from = at + dir.size())
            out.append(raw, from, at - from).append("D");
        return out.append(raw, from);
    };
    EXPECT_EQ(unplaced(a.raw, plain.str()), unplaced(b.raw, drawn.str()))
        << "the runner's answers must not depend on whether frames are drawn";
    for (const char* shot : {"/travel.png", "/after.png"}) {
        auto bytes = [&](const TempDir& d) {
            std::ifstream f(d.str() + shot, std::ios::binary);
            return std::string(std::istreambuf_iterator<char>(f), {});
        };
        // An unreadable file yields an empty string, so without this check two missing screenshots
        // would compare equal.
        EXPECT_FALSE(bytes(plain).empty()) << shot;
        EXPECT_EQ(bytes(plain), bytes(drawn))
            << shot << ": a screenshot drawn on demand differs from one drawn every frame";
    }
}
