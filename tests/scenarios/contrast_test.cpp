// Every screen in both themes, measured on the pixels the game draws (the runner's `contrast`):
// each text stands 4.5:1 against what is drawn under it, each icon and each control's edge 3:1
// against what lies around it. A failure names the theme, the screen and what is too faint.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "RunnerHarness.h"
#include "ScreenWalk.h"

using scenario::Flow;
using scenario::run;
using scenario::TempDir;

namespace {

constexpr double kText = 4.5;
constexpr double kGraphic = 3.0;

// The walk at a screen size with the theme chosen before the start (and the system's scheme the
// same, for the first start, which empties the store first), each screen measured instead of
// listed.
std::string themed(std::string script, const std::string& theme, const std::string& size) {
    const std::string wanted = "size " + size + "\n";
    for (size_t at = 0; (at = script.find("size 540 960\n", at)) != std::string::npos;
         at += wanted.size())
        script.replace(at, 13, wanted);
    script.insert(script.find('\n') + 1, std::string("colour-scheme ") +
                                             (theme == "1" ? "light" : "dark") +
                                             "\npref-int set_theme " + theme + "\n");
    for (size_t at = 0; (at = script.find("texts\n", at)) != std::string::npos;)
        script.replace(at, 6, "contrast\n");
    return script;
}

std::vector<Flow> walk() {
    std::vector<Flow> all = scenario::flows("English");
    // The replay viewer's bar, over a game being watched.
    all.push_back({{"replay bar"},
                   scenario::returning("English") +
                       "start\nwait 1\nwatch {\"version\":1,\"mode\":2,\"seed\":5,\"actions\":"
                       "[[46,0],[0,9]]}\nwait 0.5\ntap btnReplayPause\nwait 0.5\ntexts\n"});
    return all;
}

// Whatever is too faint on one screen, one line each.
std::string faint(const nlohmann::json& report) {
    std::string out;
    for (const char* kind : {"texts", "icons", "controls"}) {
        const double least = std::string(kind) == "texts" ? kText : kGraphic;
        for (const auto& e : report[kind])
            if (e["ratio"].get<double>() < least)
                out += std::string("\n  ") + kind + " " + e["name"].get<std::string>() +
                       (e.contains("text") ? " \"" + e["text"].get<std::string>() + "\"" : "") +
                       ": " + e["ratio"].dump() + ":1";
    }
    return out;
}

// A theme and a screen: the desktop's window and a phone's page (in points, as the runner's
// pixels are).
class Contrast : public ::testing::TestWithParam<std::tuple<const char*, const char*>> {};

TEST_P(Contrast, EveryScreenReadsClearly) {
    const auto [name, size] = GetParam();
    const std::string theme = name == std::string("day") ? "1" : "2";
    for (const Flow& flow : walk()) {
        TempDir dir;
        auto r =
            run(dir.str(), themed(flow.script, theme, size), {.seed = 7, .screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto shown = r.all("contrast");
        ASSERT_EQ(shown.size(), flow.screens.size()) << r.raw;
        for (size_t i = 0; i < shown.size(); ++i) {
            const auto& report = shown[i]["contrast"];
            EXPECT_FALSE(report["texts"].empty()) << flow.screens[i] << ": no text was measured";
            EXPECT_EQ(faint(report), "") << name << " at " << size << ", " << flow.screens[i]
                                         << ": too faint against what is around";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Themes, Contrast,
                         ::testing::Combine(::testing::Values("day", "night"),
                                            ::testing::Values("540 960", "390 844")),
                         [](const auto& info) {
                             std::string size = std::get<1>(info.param);
                             size[size.find(' ')] = 'x';
                             return std::string(std::get<0>(info.param)) + "_" + size;
                         });

// The measure itself: a text, an icon and a button's face recoloured to something close to what
// lies under them are each reported, in either theme.
TEST(ContrastCheck, NoticesAFaintColour) {
    for (const char* theme : {"1", "2"}) {
        TempDir dir;
        auto r = run(dir.str(),
                     scenario::returning("English") + "pref-int set_theme " + theme +
                         "\nstart\nnew-game normal\nwait 2\ncontrast\n"
                         // Pale grey by day, dark navy at night: each near its own backdrop.
                         "recolour txtGameMode " +
                         (theme[0] == '1' ? "D4DCEC" : "1A2150") + "\nrecolour btn_menu/Icon " +
                         (theme[0] == '1' ? "F4F6FB" : "262C5A") + "\ncontrast\n");
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto reports = r.all("contrast");
        ASSERT_EQ(reports.size(), 2u) << r.raw;
        EXPECT_EQ(faint(reports[0]["contrast"]), "") << "theme " << theme;
        const std::string after = faint(reports[1]["contrast"]);
        EXPECT_NE(after.find("texts Canvas/txtGameMode"), std::string::npos) << after;
        EXPECT_NE(after.find("icons btn_menu/Icon"), std::string::npos) << after;
    }
}

}  // namespace
