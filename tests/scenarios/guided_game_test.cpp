// The guided first game in words: one caption per step on a card beside the hand that never
// covers the cells the move plays on, and a skip control that hands the board to the player.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "RunnerHarness.h"

using scenario::run;
using scenario::TempDir;

namespace {

const char* const kFirstGame = "start\nwait 0.5\ntap Lang_English\nwait 0.5\ntap btn_0\n";

bool overlaps(const nlohmann::json& a, const nlohmann::json& b) {
    const float ax = a[0], ay = a[1], aw = a[2], ah = a[3];
    const float bx = b[0], by = b[1], bw = b[2], bh = b[3];
    return ax < bx + bw && bx < ax + aw && ay < by + bh && by < ay + ah;
}

}  // namespace

TEST(GuidedGame, EachStepHasItsCaptionBesideTheMoveAndTheLastOneGoesAfterTheLine) {
    TempDir dir;
    // The cells of the guided move: the gem's, the path's, the centre and the line it completes.
    const std::vector<int> inPlay = {58, 49, 40, 36, 37, 38, 39};
    std::string cells;
    for (int i : inPlay) cells += "find go_tableContainer/" + std::to_string(i) + "/Face\n";
    auto r = run(dir.str(), std::string(kFirstGame) +
                                "wait 0.5\nfind TutorialCard/Caption\n"
                                "wait 1.5\nfind TutorialCard/Caption\nfind TutorialCard\n" +
                                cells +
                                "tap-cell 58\nwait 0.2\nfind TutorialCard/Caption\n"
                                "wait 1\nfind TutorialCard/Caption\n"
                                "tap-cell 40\nwait 1\nfind TutorialCard/Caption\nboard\n"
                                "wait 3\nfind TutorialCard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("name");
    ASSERT_EQ(found.size(), 7u + inPlay.size()) << r.raw;
    const std::vector<std::string> captions = {
        "Line up five gems of one colour to clear them.", "Tap this gem to pick it up.",
        "Gems travel only through free cells.", "Now tap the empty cell to move it there.",
        "Five in a row! The line vanishes and scores."};
    const size_t shownAt[] = {0, 1, 3 + inPlay.size(), 4 + inPlay.size(), 5 + inPlay.size()};
    for (size_t k = 0; k < captions.size(); ++k)
        EXPECT_EQ(found[shownAt[k]]["text"], captions[k]) << "step " << k + 1;
    const auto& card = found[2];
    EXPECT_TRUE(card["activeInHierarchy"].get<bool>());
    for (size_t k = 0; k < inPlay.size(); ++k)
        EXPECT_FALSE(overlaps(card["rect"], found[3 + k]["rect"]))
            << "the card covers cell " << inPlay[k] << ", which the guided move plays on";
    EXPECT_EQ(r.first("board")["score"], 19) << "the guided move was made";
    EXPECT_FALSE(found.back()["activeInHierarchy"].get<bool>()) << "the card goes in the end";
}

TEST(GuidedGame, SkippingHandsTheBoardToThePlayer) {
    TempDir dir;
    auto r = run(dir.str(), std::string(kFirstGame) +
                                "wait 2\ntap BtnSkipTutorial\nwait 0.5\n"
                                "find TutorialCard\nfind tutorialHand\nfind preventClick\n"
                                "tap-cell 58\nwait 0.3\nboard\n");
    ASSERT_FALSE(r.anyError()) << r.raw;
    auto found = r.all("activeInHierarchy");
    ASSERT_EQ(found.size(), 3u) << r.raw;
    for (const auto& f : found)
        EXPECT_FALSE(f["activeInHierarchy"].get<bool>()) << f["name"] << " stays after a skip";
    EXPECT_EQ(r.first("board")["picked"], 58) << "the player's own tap picks the gem";
}

// The hand once hid part of the Russian caption at 390 x 844, 540 x 960 and 768 x 1024: at every
// shape and in every language the hand's picture keeps off the caption's glyphs, and the card off
// the cells the move plays on, while the hand points at the gem and at the free cell.
TEST(GuidedGame, TheHandNeverCoversTheCaptionNorTheCardTheCellsInPlay) {
    const std::pair<int, int> shapes[] = {{360, 640},  {390, 844}, {430, 932}, {540, 960},
                                          {768, 1024}, {844, 390}, {1024, 768}};
    const std::vector<int> inPlay = {58, 49, 40, 36, 37, 38, 39};
    std::string look = "find tutorialHand/Picture\nfind TutorialCard/Caption\nfind TutorialCard\n";
    for (int i : inPlay) look += "find go_tableContainer/" + std::to_string(i) + "/Face\n";
    look += "find TutorialCard/BtnSkipTutorial\nfind Canvas/txtGameMode\n";
    for (const auto& [w, h] : shapes) {
        for (const char* lang :
             {"English", "French", "German", "Spanish", "Vietnamese", "Russian"}) {
            const std::string at = std::to_string(w) + "x" + std::to_string(h) + ", " + lang;
            TempDir dir;
            std::string script = "size " + std::to_string(w) + " " + std::to_string(h) +
                                 "\nstart\nwait 0.5\ntap Lang_" + lang +
                                 "\nwait 0.5\ntap btn_0\nwait 2\n";
            script += look;
            script += "tap-cell 58\nwait 1.2\n";
            script += look;
            auto r = run(dir.str(), script, {.screen = std::nullopt});
            ASSERT_FALSE(r.anyError()) << at << "\n" << r.raw;
            auto found = r.all("rect");
            const size_t each = 5 + inPlay.size();
            ASSERT_EQ(found.size(), 2 * each) << r.raw;
            for (size_t step = 0; step < 2; ++step) {
                const auto& hand = found[step * each];
                const auto& caption = found[step * each + 1];
                const auto& card = found[step * each + 2];
                ASSERT_TRUE(hand["activeInHierarchy"].get<bool>()) << at << ", step " << step;
                ASSERT_TRUE(caption.contains("textRect")) << at << ": the caption was not drawn";
                EXPECT_FALSE(overlaps(hand["rect"], caption["textRect"]))
                    << at << ", step " << step << ": the hand covers '" << caption["text"] << "'";
                for (size_t k = 0; k < inPlay.size(); ++k)
                    EXPECT_FALSE(overlaps(card["rect"], found[step * each + 3 + k]["rect"]))
                        << at << ": the card covers cell " << inPlay[k];
                // Skip stays on the card; beside the board, where the card takes the band's
                // place, the band's mode name steps aside (it showed through the card).
                const auto& skip = found[step * each + 3 + inPlay.size()]["rect"];
                const auto& c = card["rect"];
                EXPECT_TRUE(skip[0] >= c[0] && skip[0].get<float>() + skip[2].get<float>() <=
                                                   c[0].get<float>() + c[2].get<float>())
                    << at << ": Skip sticks out of the card";
                if (w > h) {
                    EXPECT_FALSE(
                        found[step * each + 4 + inPlay.size()]["activeInHierarchy"].get<bool>())
                        << at << ": the mode name shows through the card";
                }
            }
        }
    }
}
