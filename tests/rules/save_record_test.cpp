/*
 * Writes a GameModel's save data as text, reads it back and compares the boards, then checks that
 * a record that is too short is refused with a reason.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/rules/GameModel.h"
#include "game/rules/SaveRecord.h"

namespace Zarnel {
namespace {

TEST(SaveRecordRules, TheModelsGameRoundTripsWithTheStampsAsGiven) {
    SeededRandom random(3);
    GameModel model(random);
    model.initGamdeMode(2);
    model.random3Gem();
    model.prepareAppearGem();
    model.setScoreTotal(42);
    const std::string text = writeSaveRecord(model.saveData(), "09:41:07 PM", "2026/12/20");
    // The text ends with the score 42, the mode 2 from initGamdeMode and both stamps unchanged.
    EXPECT_TRUE(text.ends_with(",42,2,09:41:07 PM,2026/12/20")) << text;

    std::string why;
    const auto read = readSaveRecord(text, &why);
    ASSERT_TRUE(read) << why;
    EXPECT_EQ(read->board().tableMaxtrix, model.board().tableMaxtrix);
    EXPECT_EQ(read->board().tableMaxtrixTmp, model.board().tableMaxtrixTmp);
    EXPECT_EQ(read->time, "09:41:07 PM");
}

TEST(SaveRecordRules, ARefusalSaysWhy) {
    std::string why;
    EXPECT_FALSE(readSaveRecord("1,2,3", &why));
    // Only this word is required, so the rest of the message may change.
    EXPECT_NE(why.find("fields"), std::string::npos) << why;
}

}  // namespace
}  // namespace Zarnel
