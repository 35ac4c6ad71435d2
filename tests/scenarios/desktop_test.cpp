// The game as a desktop program: its command line, its window on SDL's dummy
// display, a clear refusal without any display, and the installed game
// started the way the desktop starts it, from its entry's Exec line.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <sstream>

#include "RunnerHarness.h"

using scenario::TempDir;

namespace {

namespace fs = std::filesystem;

// Drives the built program as a child process and judges it by its exit status, its two output
// streams and what it leaves in its data folder. Spawned programs go through runWith(), which
// changes the environment, collects the output and puts the environment back; window() adds the
// dummy drivers and a frame limit to it. storedWindow() instead asks a scripted run on the same
// folder for its preferences. That folder carries state from one run of a test to the next, so the
// order of the runs matters.
struct Ran {
    int status = -1;
    std::string out, err;
};

// Runs a program with some environment variables replaced (nullopt: removed) for its run.
Ran runWith(const std::vector<std::string>& argv,
            const std::vector<std::pair<const char*, std::optional<std::string>>>& env = {}) {
    // Old values are copied into strings because the pointer from getenv may go stale at the next
    // setenv. A nullopt here means the variable did not exist, so it is removed again afterwards
    // and not left behind empty. Name each variable once per call: a second entry would save the
    // value the first had just set, and the restore would end on that one.
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
    for (const auto& [name, value] : env) {
        const char* old = std::getenv(name);
        saved.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    Ran r;
    // The child takes its environment at the spawn, so this call must stand between the changes
    // above and the restore below.
    r.status = scenario::detail::spawnAndCollect(argv, r.out, r.err);
    for (const auto& [name, value] : saved)
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    // An EXPECT, since ASSERT only works in functions returning void; the caller still gets the
    // result to judge.
    EXPECT_TRUE(scenario::sanitizerLines(r.err).empty()) << r.err;
    return r;
}

// The windowed game on the dummy display for a few frames.
Ran window(const std::string& dataDir, std::vector<std::string> more = {}) {
    // The frame limit makes the game quit by itself; nothing else here would end a windowed run.
    std::vector<std::string> argv = {ZG_GAME_EXE,   "--data-dir",          dataDir, "--assets",
                                     ZG_ASSETS_DIR, "--quit-after-frames", "20"};
    argv.insert(argv.end(), more.begin(), more.end());
    return runWith(argv, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
}

std::string storedWindow(const std::string& dataDir) {
    auto r = scenario::run(dataDir, "prefs\n", {.screen = std::nullopt});
    auto prefs = r.first("prefs");
    // An empty string stands both for no answer to `prefs` and for a preference that was never
    // stored.
    return prefs.is_null() ? "" : prefs["prefs"].value("desktopWindow", "");
}

TEST(Desktop, VersionAndHelpNameTheProgramItsOptionsAndItsKeys) {
    auto v = runWith({ZG_GAME_EXE, "--version"});
    EXPECT_EQ(v.status, 0);
    // Compares the whole output, so one extra line on standard output fails it.
    EXPECT_EQ(v.out, std::string("zarnel-gems ") + ZG_VERSION + "\n");
    auto h = runWith({ZG_GAME_EXE, "--help"});
    EXPECT_EQ(h.status, 0);
    // A plain substring search; "--fps" still needs its own mention, as "--target-fps" does not
    // contain it with both dashes.
    for (const char* item : {"--window", "--data-dir", "--assets", "--seed", "--fps", "--headless",
                             "--script", "--bot", "--mode", "--quit-after-frames", "--target-fps",
                             "--version", "--help", "Escape", "Enter", "Ctrl+Z", "F3", "F12"})
        EXPECT_NE(h.out.find(item), std::string::npos) << item << " is missing from --help";
}

TEST(Desktop, WithoutADisplayTheGameSaysSoInsteadOfRunningInvisibly) {
    TempDir dir;
    // Removing the driver choice keeps a dummy setting of the caller from supplying a display, and
    // the other two variables name the X11 and Wayland servers. Sound stays on the dummy driver,
    // so a missing sound device cannot be what stops the game.
    auto r = runWith({ZG_GAME_EXE, "--data-dir", dir.str(), "--assets", ZG_ASSETS_DIR,
                      "--quit-after-frames", "20"},
                     {{"SDL_VIDEODRIVER", std::nullopt},
                      {"DISPLAY", std::nullopt},
                      {"WAYLAND_DISPLAY", std::nullopt},
                      {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

TEST(Desktop, TheWindowFitsItsDisplayAndOpensWhereItWasLeft) {
    TempDir dir;
    // The dummy display is 1024 x 768: the default portrait window fits its height.
    auto first = window(dir.str());
    ASSERT_EQ(first.status, 0) << first.err;
    // The matches point into the searched string, so `first` and later `second` must stay alive
    // and unchanged while m is read.
    std::smatch m;
    ASSERT_TRUE(std::regex_search(first.err, m, std::regex(R"(window: dummy (\d+)x(\d+) at)")))
        << first.err;
    const int w = std::stoi(m[1]), h = std::stoi(m[2]);
    EXPECT_LE(h, 768) << "the window must fit the display's height";
    // 9/16 is 0.5625, so 432x768 fits exactly; the tolerance leaves room for sizes rounded to
    // whole pixels.
    EXPECT_NEAR(double(w) / h, 9.0 / 16, 0.01) << "and keep the portrait shape";
    EXPECT_EQ(first.err.find("analytics"), std::string::npos)
        << "analytics events are not echoed on the terminal";
    const std::string kept = storedWindow(dir.str());
    EXPECT_FALSE(kept.empty()) << "the window's place is kept for the next run";

    // A place from a larger display: the window comes back on screen, shrunk, aspect kept.
    scenario::run(dir.str(), "pref-string desktopWindow 3000,2000,900,1600\n",
                  {.screen = std::nullopt});
    auto second = window(dir.str());
    ASSERT_EQ(second.status, 0) << second.err;
    ASSERT_TRUE(std::regex_search(second.err, m,
                                  std::regex(R"(window: dummy (\d+)x(\d+) at (-?\d+),(-?\d+))")))
        << second.err;
    const int x = std::stoi(m[3]), y = std::stoi(m[4]);
    EXPECT_LE(std::stoi(m[2]) + y, 768);
    EXPECT_GE(x, 0);
    EXPECT_LE(std::stoi(m[1]) + x, 1024);
    // The corrected place replaces the planted one, in the order x, y, width, height: a 432x768
    // window at 592,0 must be stored as "592,0,432,768".
    EXPECT_EQ(storedWindow(dir.str()),
              std::to_string(x) + "," + std::to_string(y) + "," + m[1].str() + "," + m[2].str());

    // A size asked for on the command line wins, clamped to the display too.
    auto third = window(dir.str(), {"--window", "360x640"});
    // 360x640 already fits in 1024x768, so it must appear unchanged, although the second run
    // stored another size in this folder.
    EXPECT_NE(third.err.find("window: dummy 360x640"), std::string::npos) << third.err;
}

TEST(Desktop, TheInstalledGameStartsFromItsDesktopEntry) {
    TempDir prefix, data;
    // Installing builds what it installs: after a build of the game alone (as scripts/play
    // makes it) the icon is not drawn yet.
    std::error_code ec;
    fs::remove_all(fs::path(ZG_BINARY_DIR) / "icons", ec);
    auto install =
        runWith({"/usr/bin/env", "cmake", "--install", ZG_BINARY_DIR, "--prefix", prefix.str()});
    ASSERT_EQ(install.status, 0) << install.out << install.err;
    const fs::path share = prefix.path() / "share";
    const fs::path entry = share / "applications" / "com.zarnel.gems.desktop";
    ASSERT_TRUE(fs::is_regular_file(entry));
    for (const char* side : {"48x48", "128x128", "256x256"})
        EXPECT_TRUE(fs::is_regular_file(share / "icons" / "hicolor" / side / "apps" /
                                        "com.zarnel.gems.png"))
            << side;
    EXPECT_TRUE(fs::is_regular_file(share / "metainfo" / "com.zarnel.gems.metainfo.xml"));
    EXPECT_TRUE(fs::is_regular_file(share / "zarnel-gems" / "GameText.tsv"));
    EXPECT_FALSE(fs::exists(share / "zarnel-gems" / ".data_stamp")) << "no build leftovers";

    std::ifstream in(entry);
    std::string line, exec;
    while (std::getline(in, line))
        if (line.rfind("Exec=", 0) == 0) exec = line.substr(5);
    ASSERT_FALSE(exec.empty());
    std::vector<std::string> argv;
    std::istringstream words(exec);
    for (std::string w; words >> w;) argv.push_back(w);
    // Found on the PATH as the desktop would; its assets found under the prefix.
    argv[0] = (prefix.path() / "bin" / argv[0]).string();
    argv.insert(argv.end(), {"--data-dir", data.str(), "--quit-after-frames", "30"});
    auto r = runWith(argv, {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("First frame presented"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("[error]"), std::string::npos)
        << "the installed game finds its text table, sounds and fonts: " << r.err;
}

}  // namespace
