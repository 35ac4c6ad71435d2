// Every screen in every language at 540 x 960, the phone size of the
// desktop window: no text shrinks below 70 % of its size to fit, none
// overflows its box, and a row of buttons sharing one size keeps 90 % of it.
// A failure names the screen, the text and its size.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "RunnerHarness.h"
#include "ScreenWalk.h"

using scenario::Flow;
using scenario::flows;
using scenario::run;
using scenario::TempDir;

namespace {

constexpr float kLegible = 0.7f;
constexpr float kGroupLegible = 0.9f;

// The parameter is the language's name as the game spells it.
class Legibility : public ::testing::TestWithParam<const char*> {};

TEST_P(Legibility, EveryTextOfEveryScreenFitsAtALegibleSize) {
    const std::string lang = GetParam();
    for (const Flow& flow : flows(lang)) {
        TempDir dir;
        auto r = run(dir.str(), flow.script, {.seed = 7, .screen = std::nullopt});
        ASSERT_FALSE(r.anyError()) << r.raw;
        auto shown = r.all("texts");
        ASSERT_EQ(shown.size(), flow.screens.size()) << r.raw;
        for (size_t i = 0; i < shown.size(); ++i) {
            EXPECT_FALSE(shown[i]["texts"].empty()) << flow.screens[i] << ": nothing was drawn";
            // The options of one settings row ("Opt_<setting>_<value>/Label") share one size,
            // and so do the statistics' mode tabs ("Tab_<mode>/Label").
            // So do the main menu's sound switch, fan page and rating. A group keeps at least
            // kGroupLegible of its size: it is laid out for its longest words.
            std::map<std::string, std::set<float>> rowSizes;
            for (const auto& t : shown[i]["texts"]) {
                const std::string name = t["name"];
                std::string group;
                if (name.rfind("Opt_", 0) == 0)
                    group = "the options of " + name.substr(4, name.rfind('_') - 4);
                else if (name.rfind("Tab_", 0) == 0)
                    group = "the mode tabs";
                else if (name == "SoundButton/Label" || name == "GoToFanPage/Label" ||
                         name == "RateForUs/Label")
                    group = "the menu's small buttons";
                if (group.empty()) continue;
                rowSizes[group].insert(t["px"].get<float>());
                EXPECT_GE(t["fit"].get<float>(), kGroupLegible - 0.005f)
                    << flow.screens[i] << ": " << group << " shrink to " << t["fit"] << " ("
                    << t["text"] << ")";
                EXPECT_EQ(t["lines"], 1)
                    << flow.screens[i] << ": " << group << " wrap (" << t["text"] << ")";
            }
            for (const auto& [row, sizes] : rowSizes)
                EXPECT_EQ(sizes.size(), 1u)
                    << flow.screens[i] << ": " << row << " are drawn at different sizes";
            for (const auto& t : shown[i]["texts"]) {
                EXPECT_GE(t["fit"].get<float>(), kLegible - 0.005f)
                    << flow.screens[i] << ", " << t["name"] << " " << t["text"] << " shrank to "
                    << t["px"] << " px";
                EXPECT_TRUE(t["fitted"].get<bool>()) << flow.screens[i] << ", " << t["name"] << " "
                                                     << t["text"] << " overflows its box";
            }
        }
    }
}

// Each name serves as the stored `Lang` value, as the end of the `Lang_` control to tap and as the
// test's suffix, where GoogleTest accepts only letters and digits.
INSTANTIATE_TEST_SUITE_P(Languages, Legibility,
                         ::testing::Values("English", "French", "German", "Spanish", "Vietnamese",
                                           "Russian"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
