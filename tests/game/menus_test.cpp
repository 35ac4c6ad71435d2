// The menu layer on the real play scene: the dialog and the banner, the
// menu's panels and their back controls, the game-over count-up, the save
// slots, the language picker and the keyboard.
#include <gtest/gtest.h>

#include "game/audio/SoundManager.h"
#include "game/localisation/NumberFormat.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/MenuState.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"
#include "game/menus/UI_NewGame.h"
#include "game/menus/UnlockDialog.h"
#include "game/online/AnalyticsEvents.h"
#include "game/persistence/GameStatistics.h"
#include "game/persistence/SaveSlotControl.h"
#include "tests/game/MenuLayerFixture.h"

namespace Zarnel::testing {
namespace {

using json = nlohmann::ordered_json;

// Drives the menu scene much as a player does: a test starts the scene, clicks controls or calls
// them directly, lets frames or seconds pass, then compares what the fixture reports. activePanels
// gives the open panels as an ordered array, so a comparison also catches a panel that should have
// closed. sounds() and analytics.take() hand over what has gathered since their last call, so a
// bare call drops earlier entries. Preferences that the scene must find at its start are written
// before startScene.
json activePanels() {
    return menuState()["active"];
}

// ---- The dialog ----

TEST_F(MenuLayerTest, QuestionWithEmptyTextsShowsTheDefaults) {
    startScene();
    // Empty strings ask for the defaults of title and buttons. The body has no default and stays
    // empty.
    PopupControl::instance->PopupYESNO(nullptr, "", "", "", "");
    frames(1);
    json d = menuState()["dialog"];
    EXPECT_EQ(d["title"], "Are you sure?");
    EXPECT_EQ(d["des"], "");
    EXPECT_EQ(d["yes"], "Yes");
    EXPECT_EQ(d["no"], "No");
    EXPECT_EQ(d["buttons"], json::array({"Yes", "No"}))
        << "the OK button must be hidden on a question";
}

TEST_F(MenuLayerTest, AnswerCallbackRunsBeforeTheDialogHides) {
    startScene();
    // Each entry joins the answer with the dialog's state at the moment of the call. Hiding first
    // would give "yes:hidden", and a second call would add a second entry.
    std::vector<std::string> seen;
    PopupControl::instance->PopupYESNO(
        [&](bool yes) {
            seen.push_back(std::string(yes ? "yes" : "no") +
                           (PopupControl::instance->isShown() ? ":shown" : ":hidden"));
        },
        "T", "D", "", "");
    frames(1);
    click("Menu_PopUp/btnYes");
    EXPECT_EQ(seen, std::vector<std::string>{"yes:shown"});
    EXPECT_FALSE(shown("Menu_PopUp"));
}

TEST_F(MenuLayerTest, SecondDialogReplacesTheFirstAndItsCallback) {
    startScene();
    int first = 0, second = 0;
    // Starts as true so that the false expected below can only come from the callback.
    bool lastAnswer = true;
    PopupControl::instance->PopupYESNO([&](bool) { ++first; }, "", "", "", "");
    // Lets the first dialog's fade get under way; otherwise the factor would be 0 anyway and the
    // check after the second dialog would prove nothing.
    frames(5);
    PopupControl::instance->PopupOK([&](bool r) { ++second, lastAnswer = r; }, "Title", "Body", "");
    EXPECT_EQ(PopupControl::instance->twA->factor(), 0.0f)
        << "the fade must start again from its start";
    frames(1);
    json d = menuState()["dialog"];
    EXPECT_EQ(d["ok"], "OK");
    EXPECT_EQ(d["buttons"], json::array({"OK"}));
    click("Menu_PopUp/btnOK");
    // Replacing a dialog drops its callback without calling it, so a caller cannot count on an
    // answer to every question.
    EXPECT_EQ(first, 0) << "the first caller never receives an answer";
    EXPECT_EQ(second, 1);
    EXPECT_FALSE(lastAnswer) << "OK answers false";
}

// The null callback must be skipped when a button is pressed, while the hiding still takes place.
TEST_F(MenuLayerTest, AnswerWithoutCallbackOnlyHides) {
    startScene();
    PopupControl::instance->PopupYESNO(nullptr, "", "", "", "");
    frames(1);
    click("Menu_PopUp/btnNo");
    EXPECT_FALSE(shown("Menu_PopUp"));
}

TEST_F(MenuLayerTest, UnlockDialogNamesBothModesAndOffersOnlyOk) {
    startScene();
    // The argument is the mode just played: 1 is Relax, and the dialog announces the next one, 2,
    // Normal.
    showUnlockDialog(1);
    frames(1);
    json d = menuState()["dialog"];
    EXPECT_EQ(d["title"], ResourceManager::getText("Congratulation"));
    EXPECT_EQ(d["des"], "You reached 1,000 points in Relax mode. Normal mode is now unlocked!");
    EXPECT_EQ(d["buttons"], json::array({"OK"}));
    // Every language names the modes as the mode chooser does, never by their numbers.
    for (const char* lang : {"French", "German", "Spanish", "Vietnamese", "Russian"}) {
        SCOPED_TRACE(lang);
        Languages::setLang(lang);
        // Modes 0 and 2 with their successors 1 and 3 bring all four mode names into each
        // language's sentence.
        for (const int mode : {0, 2}) {
            showUnlockDialog(mode);
            frames(1);
            const std::string des = menuState()["dialog"]["des"];
            EXPECT_NE(des.find(ResourceManager::getText("Level_" + std::to_string(mode))),
                      std::string::npos)
                << des;
            EXPECT_NE(des.find(ResourceManager::getText("Level_" + std::to_string(mode + 1))),
                      std::string::npos)
                << des;
            // The score grouped in the language's way ("1 000", "1.000"), never "1000".
            EXPECT_EQ(des.find_first_of("0123456789"), des.find(groupedNumber(1000))) << des;
            // The check above compares positions: the first digit in the sentence must be where
            // the grouped score begins, so a mode number ahead of it would fail. This one rules
            // out the bare score.
            EXPECT_EQ(des.find("1000"), std::string::npos) << des;
            // Answers the dialog and lets time pass, so that the next showUnlockDialog does not
            // replace one that is still open.
            PopupControl::instance->onClick_OK();
            seconds(1.3);
        }
    }
    // The language is static state rather than part of the scene, so it is put back once the loop
    // has changed it.
    Languages::setLang("English");
}

// ---- The banner ----

TEST_F(MenuLayerTest, LaterBannerSupersedesTheEarlierOne) {
    startScene();
    NotifyControl& n = *NotifyControl::instance;
    n.show("first", true);
    // The second banner comes 1 s after the first. A timer left over from the first would fire 1.5
    // s after the second show, well before the check at 2.4 s.
    seconds(1);
    n.show("second", false);
    EXPECT_EQ(n.txt->text(), "second");
    // The first banner was shown with true, as a warning, and the text object is shared, so the
    // colour has to be set on each show.
    EXPECT_EQ(n.txt->color, n.defaultColor)
        << "an ordinary banner after a warning takes the default colour again";
    seconds(2.4);
    EXPECT_EQ(n.twP->direction(), 1) << "the banner slid out before 2.5 s after the second show";
    EXPECT_TRUE(n.content->activeSelf());
    // Now 2.6 s after the second show, just past the 2.5 s limit; together with the check at 2.4 s
    // this pins the moment to a window of 0.2 s.
    seconds(0.2);
    EXPECT_EQ(n.twP->direction(), -1) << "the banner should slide out 2.5 s after the second show";
    // The slide-out began up to 0.1 s ago, so its full duration and a margin are enough for the
    // contents to go off.
    seconds(n.twP->duration + 0.1);
    EXPECT_FALSE(n.content->activeSelf()) << "the contents go off once the slide-out ends";
    // Neither timer may be left pending, or it would act on a later banner.
    EXPECT_FALSE(n.isInvoking("hide"));
    EXPECT_FALSE(n.isInvoking("disableContent"));
}

TEST_F(MenuLayerTest, BannerShownWhileSlidingOutStaysOn) {
    startScene();
    NotifyControl& n = *NotifyControl::instance;
    n.show("one", false);
    // Past the 2.5 s stay, so the banner is already sliding out and the switch-off of its contents
    // is pending.
    seconds(2.6);
    ASSERT_TRUE(n.isInvoking("disableContent"));
    n.show("two", false);
    EXPECT_FALSE(n.isInvoking("disableContent")) << "showing must cancel the pending switch-off";
    // Waits longer than a whole slide, so a switch-off that was not cancelled would have fired by
    // now. The total also stays below 2.5 s only if the slide is shorter than 2 s.
    seconds(n.twP->duration + 0.5);
    EXPECT_TRUE(n.content->activeSelf());
    EXPECT_EQ(n.twP->factor(), 1.0f) << "the slide-out turns into a slide-in";
}

TEST_F(MenuLayerTest, RatePromptReplacesTextBannerAndStaysSevenSeconds) {
    startScene();
    NotifyControl& n = *NotifyControl::instance;
    n.show("text", false);
    seconds(0.5);
    // Replaces the text banner after 0.5 s. The earlier banner's 2.5 s timer must go too, or the
    // prompt would slide out long before the check at 6.8 s.
    n.showRate();
    EXPECT_FALSE(n.content->activeSelf());
    EXPECT_TRUE(n.content_rate->activeSelf());
    // One sound for each of the two shows; the prompt makes its own.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"NOTIFY", "NOTIFY"}));
    seconds(6.8);
    EXPECT_EQ(n.twP->direction(), 1);
    // Reaches 7.2 s plus the length of the slide, so both the stay of 7 s and the slide-out after
    // it are over.
    seconds(0.4 + n.twP->duration);
    EXPECT_FALSE(n.content_rate->activeSelf());
}

// ---- The menu and its panels ----

TEST_F(MenuLayerTest, PanelsFollowTheStateTable) {
    startScene();
    MenuControl& m = *MenuControl::instance;
    EXPECT_EQ(activePanels(), json::array()) << "the board is played at start";
    m.showMainMenu();
    frames(1);
    EXPECT_EQ(activePanels(), json::array({"ImageBlack"}));
    EXPECT_TRUE(shown("ImageBlack/MainMenu"));
    click("ImageBlack/Show_SaveGame");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_SaveGame"}));
    EXPECT_FALSE(shown("ImageBlack/MainMenu")) << "the main menu card hides under an open panel";
    // Called with the save panel still open, without going through its back control.
    m.showMainMenu();
    frames(1);
    EXPECT_EQ(activePanels(), json::array({"ImageBlack"})) << "showMainMenu closes an open panel";
    click("ImageBlack/NewGame");
    // The chooser has two back controls, one for each place it can be opened from. Opened from the
    // main menu, it shows only the one that leads there.
    EXPECT_TRUE(shown("NewGame_btn_Back"));
    EXPECT_FALSE(shown("NewGame_btn_BackToEndGame"));
    click("NewGame_btn_Back");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack"}));
    click("ImageBlack/Resume");
    EXPECT_EQ(activePanels(), json::array());
    // Four clicks, four sounds: save, new game, back and resume. The direct calls of showMainMenu
    // add none.
    EXPECT_EQ(sounds(), std::vector<std::string>(4, "btn_click"));
}

// The unlock keys are not a ladder: mode 2 may be open while mode 1 is closed, and only the exact
// value 1 opens a mode. Mode 0 needs no key.
TEST_F(MenuLayerTest, ChooserReadsEachUnlockKeyAlone) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, int>> keys;
        std::vector<bool> interactable;  // btn_1..btn_3
    } cases[] = {
        {"no keys", {}, {false, false, false}},
        {"only Unclock_2", {{"Unclock_2", 1}}, {false, true, false}},
        {"a value other than 1", {{"Unclock_1", 2}, {"Unclock_3", 1}}, {false, false, true}},
    };
    startScene();
    for (auto& c : cases) {
        // Preferences outlive one round of the loop, so a key from the case before would otherwise
        // still count.
        for (const char* k : {"Unclock_1", "Unclock_2", "Unclock_3"}) prefs->deleteKey(k);
        for (auto& [k, v] : c.keys) prefs->setInt(k, v);
        // Opening the chooser again is what makes it read the keys anew; the same object is used
        // for every case.
        MenuControl::instance->Show_UI_NewGame();
        UI_NewGame& ui = *MenuControl::instance->ui_newgame;
        EXPECT_TRUE(ui.btn_0->interactable()) << c.name;
        // The expected list starts at btn_1, so its index is one less than the button's number.
        EXPECT_EQ(ui.btn_1->interactable(), c.interactable[0]) << c.name;
        EXPECT_EQ(ui.btn_2->interactable(), c.interactable[1]) << c.name;
        EXPECT_EQ(ui.btn_3->interactable(), c.interactable[2]) << c.name;
    }
}

TEST_F(MenuLayerTest, ChoosingAModeStartsItsGameAndClosesTheMenu) {
    startScene();
    // Without this key btn_2 would not be interactable and the click could not start mode 2.
    prefs->setInt("Unclock_2", 1);
    MenuControl::instance->onClick_NewGame();
    frames(1);
    // Drops the events sent up to here, so that what is taken after the click belongs to the
    // click.
    analytics.take();
    click("btn_2");
    EXPECT_EQ(PlayScene::instance->curGameMode, 2);
    EXPECT_EQ(activePanels(), json::array());
    auto events = analytics.take();
    ASSERT_FALSE(events.empty());
    // Only the last event is compared, so other events may come before StartGame. The mode is sent
    // by its English name, not its number.
    EXPECT_EQ(AnalyticsEvents::toJson(events.back()),
              R"({"name":"StartGame","params":{"mode":"Normal"}})");
}

TEST_F(MenuLayerTest, FanPageAndRateOpenTheLinksOfTheSettingsWithoutClosingTheMenu) {
    startScene();
    // Both links are stored after the scene has started and are still expected to open, so they
    // have to be looked up no earlier than this.
    prefs->setString(MenuControl::KEY_FANPAGE_URL, "https://example.org/fans");
    prefs->setString(NotifyControl::KEY_STORE_URL, "https://example.org/store");
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/GoToFanPage");
    click("ImageBlack/RateForUs");
    EXPECT_EQ(platform.openedLinks(),
              (std::vector<std::string>{"https://example.org/fans", "https://example.org/store"}));
    EXPECT_EQ(activePanels(), json::array({"ImageBlack"}));
}

TEST_F(MenuLayerTest, ABuildWithoutAStorePageSaysSoInsteadOfOpeningAnother) {
    startScene();
    // The rest holds only for a build whose store link is empty, so the test stops here in any
    // other.
    ASSERT_EQ(NotifyControl::STORE_URL, "") << "the desktop build has no store page";
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/RateForUs");
    EXPECT_EQ(platform.openedLinks(), std::vector<std::string>{});
    EXPECT_EQ(menuState()["banner"]["text"], ResourceManager::getText("Rate_NoStore"));
    // Were the text missing and getText gave back the key itself, the comparison above would still
    // hold. This line rules that out.
    EXPECT_NE(ResourceManager::getText("Rate_NoStore"), "Rate_NoStore");
}

// ---- Game over ----

TEST_F(MenuLayerTest, CountUpEndsExactlyOnTheScoreAndComesBackWithoutReplay) {
    startScene();
    PlayScene::instance->setScoreTotal(1234);
    seconds(1);
    // Drops the sounds made so far, so the next call returns only those of showEndGame.
    sounds();
    MenuControl::instance->showEndGame();
    EXPECT_EQ(sounds(), (std::vector<std::string>{"LOSE", "LINE1"}))
        << "the mode had no best: the losing sound and a new best's chime";
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_EndGame"}));
    // 1234 points would ask for 1.5 + 1.234 = 2.734 s, which the cap cuts to 2 s, so after 1 s the
    // number must still be climbing.
    seconds(1.0);
    const std::string midway = textOf("txtScores");
    EXPECT_NE(midway, "1,234") << "the count-up must last 1.5 s + 1 ms per point, at most 2 s";
    // The first second is already spent: 2.0 - 1.0 + 0.05 leaves 1.05 s, just past the end of the
    // count-up.
    seconds(EndGameControl::countUpDuration(1234) - 1.0 + 0.05);
    EXPECT_EQ(menuState()["endGame"]["score"], "1,234");
    EXPECT_EQ(menuState()["endGame"]["mode"],
              PlayScene::getNameModeGame(PlayScene::instance->curGameMode));

    click("Menu_EndGame/btnNewGame");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_NewGame"}));
    EXPECT_TRUE(shown("NewGame_btn_BackToEndGame"));
    click("NewGame_btn_BackToEndGame");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_EndGame"}));
    // No time has passed since the click, so the full score can only be there if the count-up did
    // not start again.
    EXPECT_EQ(textOf("txtScores"), "1,234");
    // Two clicks were made since the last call but one sound is expected: the new game button's.
    EXPECT_EQ(sounds(), std::vector<std::string>{"btn_click"})
        << "going back to game over plays no sound";
}

// The length is 1.5 s plus a thousandth of a second per point, which meets the cap at 500 points:
// 400 gives 1.9, while 1000 would give 2.5 and is cut to 2.0. No scene is needed.
TEST_F(MenuLayerTest, CountUpNeverLastsLongerThanTwoSeconds) {
    EXPECT_FLOAT_EQ(EndGameControl::countUpDuration(0), 1.5f);
    EXPECT_FLOAT_EQ(EndGameControl::countUpDuration(400), 1.9f);
    EXPECT_FLOAT_EQ(EndGameControl::countUpDuration(1000), 2.0f);
    EXPECT_FLOAT_EQ(EndGameControl::countUpDuration(10000), 2.0f);
}

// ---- Save slots ----

TEST_F(MenuLayerTest, SaveIntoAnEmptySlotAtOnceAndIntoAUsedOneAfterYes) {
    startScene();
    PlayScene::instance->setScoreTotal(420);
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Show_SaveGame");
    frames(1);
    EXPECT_EQ(textOf("Menu_SaveGame/slot1"), "empty slot");
    // Clears the events of the start, so that the count of two at the end covers the saves alone.
    analytics.take();
    click("Menu_SaveGame/slot1");
    EXPECT_FALSE(shown("Menu_PopUp")) << "an empty slot is saved without a question";
    ASSERT_TRUE(prefs->hasKey("slot1"));
    // Only the beginning of the label is compared, up to the opening of the italic part, because
    // the stamp after it depends on when the test runs.
    const std::string label = textOf("Menu_SaveGame/slot1");
    EXPECT_EQ(
        label.rfind("<size=80><b>" + PlayScene::getNameModeGame(PlayScene::instance->curGameMode) +
                        ": 420</b></size>\n\n<i>",
                    0),
        0u)
        << label;
    EXPECT_TRUE(shown("Menu_SaveGame")) << "saving keeps the panel open";

    // A different score makes the old and the new record distinguishable in the checks below.
    PlayScene::instance->setScoreTotal(1500);
    click("Menu_SaveGame/slot1");
    ASSERT_TRUE(shown("Menu_PopUp")) << "a used slot asks first";
    EXPECT_EQ(menuState()["dialog"]["title"], "Are you sure?");
    click("Menu_PopUp/btnNo");
    // The commas around the number match a whole field of the record, so 420 inside a longer
    // number would not pass.
    EXPECT_NE(prefs->getString("slot1").find(",420,"), std::string::npos)
        << "no must leave the slot as it was";
    click("Menu_SaveGame/slot1");
    click("Menu_PopUp/btnYes");
    EXPECT_NE(prefs->getString("slot1").find(",1500,"), std::string::npos);
    auto events = analytics.take();
    // One event for the save into the empty slot and one for the confirmed overwrite. The refused
    // one sends none.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(AnalyticsEvents::toJson(events[1]), R"({"name":"SaveGame","params":{"slot":1}})");
}

TEST_F(MenuLayerTest, LoadPanelOffersOnlyUsedSlotsAndLoadingClosesTheMenu) {
    startScene();
    PlayScene::instance->setScoreTotal(77);
    // Saves straight into the slot, past the panel and its question.
    PlayScene::instance->saveGame("slot2");
    // Moves the running game away from the saved score, so 77 at the end can only have come from
    // slot2.
    PlayScene::instance->setScoreTotal(5);
    MenuControl::instance->onClick_LoadGame();
    frames(1);
    EXPECT_FALSE(obj("Menu_LoadGame/slot1")->getComponent<engine::Button>()->interactable());
    EXPECT_TRUE(obj("Menu_LoadGame/slot2")->getComponent<engine::Button>()->interactable());
    click("Menu_LoadGame/slot2");
    // Loading asks first as well; the menu closes only after yes.
    click("Menu_PopUp/btnYes");
    EXPECT_EQ(PlayScene::instance->scoreTotal(), 77);
    EXPECT_EQ(activePanels(), json::array());
}

TEST_F(MenuLayerTest, SlotLabelFormats) {
    // A record opens with 81 board cells, each followed by a comma. The cases append the remaining
    // fields to this.
    std::string board;
    for (int i = 0; i < 81; ++i) board += "0,";
    // The score is grouped and the stamp written in the language's own way, on one line that
    // never breaks (no-break spaces); the record keeps its stored form.
    const std::string nb = "\u00a0";
    // After the board comes the number of small gems, that many entries, the score and the mode,
    // then optionally time and date. In "2,3 1,4 2,90,0,..." the 2 announces "3 1" and "4 2", so
    // the score is 90 and the mode 0. With no gems, "0,12345,2" gives score 12345 in mode 2.
    // Without a stamp the label has no italic part, and a stamp that cannot be read is copied as
    // it is.
    struct Case {
        const char* name;
        const char* lang;
        std::string record;
        std::string label;
    } cases[] = {
        {"no small gems, short", "English", board + "0,12345,2",
         "<size=80><b>Normal: 12,345</b></size>"},
        {"two small gems, long", "English", board + "2,3 1,4 2,90,0,09:04:10 PM,2026/12/24",
         "<size=80><b>Kid: 90</b></size>\n\n<i>Dec" + nb + "24," + nb + "2026" + nb + "9:04" + nb +
             "PM</i>"},
        {"German", "German", board + "0,12345,2,09:04:10 AM,2027/01/02",
         "<size=80><b>Normal: 12.345</b></size>\n\n<i>02.01.2027" + nb + "09:04</i>"},
        {"a stamp this game did not write stands as stored", "English",
         board + "0,90,0,noon,yesterday",
         "<size=80><b>Kid: 90</b></size>\n\n<i>noon\nyesterday</i>"},
    };
    startScene();
    for (auto& c : cases) {
        // labelOf takes no language argument; it writes in the current one, so that must be set
        // first.
        Languages::setLang(c.lang);
        EXPECT_EQ(SaveSlotControl::labelOf(c.record), c.label) << c.name;
    }
    Languages::setLang("English");
}

// ---- Language ----

TEST_F(MenuLayerTest, PickerAtFirstStartStoresTheLanguageAndSwitchesLabelsAtOnce) {
    // The game counts as played before, and the picker must still come up: what matters is that no
    // language is stored.
    prefs->setInt(PlayScene::KEY_PLAYED, 1);
    startScene(false);
    ASSERT_TRUE(shown("UI_Languages/Panel")) << "no stored language: the picker shows";
    // The picker's own title is a label on screen.
    EXPECT_EQ(textOf("UI_Languages/Title"), "Choose your language");
    click("Lang_French");
    EXPECT_EQ(prefs->getString("Lang"), "French");
    EXPECT_EQ(textOf("UI_Languages/Title"), ResourceManager::getText("Lang_Title"));
    // If the change had not taken effect, both sides above would still be English and equal. This
    // line makes sure the text really changed.
    EXPECT_NE(textOf("UI_Languages/Title"), "Choose your language");
    // The panel needs a moment to close after a choice, whereas the labels above had to change
    // without any time passing.
    seconds(0.5);
    EXPECT_FALSE(shown("UI_Languages/Panel"));
    // A label first shown after the change reads the new language.
    MenuControl::instance->onClick_MoreInfo();
    frames(2);
    EXPECT_EQ(textOf("Menu_MoreInfo/Title"), ResourceManager::getText("Info_Title"));
}

TEST_F(MenuLayerTest, StoredLanguageIsAppliedAndThePickerStaysHidden) {
    // Written before the scene starts, because that is when the stored language is looked for.
    prefs->setString("Lang", "German");
    startScene();
    EXPECT_FALSE(shown("UI_Languages/Panel"));
    EXPECT_EQ(Languages::s_currentLang, "German");
}

// ---- Keyboard ----

TEST_F(MenuLayerTest, EscapeGoesBackOnePanelAndEnterAnswersYes) {
    startScene();
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/LoadGame");
    // One press closes one level: first the load panel, then the main menu itself.
    key("Escape");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack"}));
    key("Escape");
    EXPECT_EQ(activePanels(), json::array());
    // Starts as false so that only a yes from the Return key can turn it true.
    bool answer = false;
    PopupControl::instance->PopupYESNO([&](bool yes) { answer = yes; }, "", "", "", "");
    key("Return");
    EXPECT_TRUE(answer);
    EXPECT_FALSE(shown("Menu_PopUp"));
    // The first mode choice has no way back.
    MenuControl::instance->Show_UI_NewGame();
    // Hides the back control by hand to put the chooser in that state. Escape must then do nothing
    // rather than close a panel that offers no way back.
    MenuControl::instance->NewGame_btn_Back->gameObject().setActive(false);
    key("Escape");
    EXPECT_TRUE(shown("Menu_NewGame"));
}

// ---- Settings and statistics ----

TEST_F(MenuLayerTest, SettingsAndStatisticsOpenFromTheMenuAndEscapeWalksBack) {
    startScene();
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Settings");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_Settings"}));
    EXPECT_FALSE(shown("ImageBlack/MainMenu"));
    click("Menu_Settings/Statistics");
    // Statistics takes the place of Settings in the list rather than being added to it, yet Escape
    // still has to lead back to Settings and not straight to the main menu.
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_Statistics"}));
    key("Escape");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack", "Menu_Settings"}));
    key("Escape");
    EXPECT_EQ(activePanels(), json::array({"ImageBlack"}));
    EXPECT_TRUE(shown("ImageBlack/MainMenu"));
}

TEST_F(MenuLayerTest, TheSettingsSoundOptionIsTheMenusSwitchAndBothShowIt) {
    startScene();
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Settings");
    auto* on = obj("Menu_Settings/Opt_sound_on")->getComponent<engine::Image>();
    auto* off = obj("Menu_Settings/Opt_sound_off")->getComponent<engine::Image>();
    // Sound is on at this point, so the "on" option wears the sprite of a chosen option. It is
    // kept as the reference for both buttons.
    const engine::SpritePtr chosen = on->sprite;
    sounds();
    click("Menu_Settings/Opt_sound_off");
    EXPECT_EQ(off->sprite, chosen) << "the chosen option is drawn as the primary button";
    EXPECT_NE(on->sprite, chosen);
    EXPECT_FALSE(SoundManager::Instance()->isSoundOn);
    // The fallback of -1 keeps a missing key from passing as a stored 0.
    EXPECT_EQ(prefs->getInt("sound", -1), 0);
    EXPECT_EQ(sounds(), std::vector<std::string>{}) << "turning sound off is not heard";
    click("Menu_Settings/Settings_btn_Back");
    EXPECT_EQ(textOf("ImageBlack/SoundButton/Label"), ResourceManager::getText("Menu_SoundOff"))
        << "the main menu must show the switch the settings turned";
    // Turns sound on again from the other side, then opens the panel anew, which has to read the
    // switch rather than remember its own last click.
    click("ImageBlack/SoundButton");
    click("ImageBlack/Settings");
    EXPECT_EQ(on->sprite, chosen) << "the panel shows what the menu's switch turned";
}

TEST_F(MenuLayerTest, SymbolsShowOnEveryGemPictureWhileTheSettingIsOn) {
    startScene();
    // A new game fills the board, so that the loop below has gems to look at.
    PlayScene::instance->newGame();
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Settings");
    EXPECT_FALSE(shown("Menu_Settings/Preview1/Symbol"));
    click("Menu_Settings/Opt_colourBlind_on");
    EXPECT_TRUE(shown("Menu_Settings/Preview1/Symbol"));
    int gems = 0;
    for (const auto& gem : obj("go_gemContainer")->children()) {
        // The container may hold other objects too; only those named "Gem" are counted and must
        // carry a symbol.
        if (gem->name() != "Gem") continue;
        ++gems;
        EXPECT_TRUE(gem->findDeep("Symbol")->activeSelf()) << "a board gem shows no symbol";
    }
    // Without this the loop could pass on an empty board, having checked nothing.
    EXPECT_GT(gems, 0);
    click("Menu_Settings/Opt_colourBlind_off");
    EXPECT_FALSE(shown("Menu_Settings/Preview1/Symbol"));
}

TEST_F(MenuLayerTest, StatisticsGroupTheirCountsInTheLanguagesWay) {
    // The counts once read "14.160" in every language.
    GameStatistics stored;
    stored.modes[2].totalScore = 14160;
    stored.modes[2].moves = 1800;
    // Stored before the scene starts, so the counts are in the preferences by the time the panel
    // opens.
    stored.store(*prefs);
    startScene();
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Settings");
    click("Menu_Settings/Statistics");
    click("Menu_Statistics/Tab_2");
    EXPECT_EQ(textOf("Menu_Statistics/Value_Stats_Total"), "14,160");
    EXPECT_EQ(textOf("Menu_Statistics/Value_Stats_Moves"), "1,800");
    Languages::setLang("Russian");
    // Leaves the tab and comes back, so that the panel writes its values again in the new
    // language.
    click("Menu_Statistics/Tab_0");
    click("Menu_Statistics/Tab_2");
    // Russian groups with a no-break space, so an ordinary space here would not match.
    EXPECT_EQ(textOf("Menu_Statistics/Value_Stats_Total"), "14\u00a0160");
    Languages::setLang("English");
}

TEST_F(MenuLayerTest, ResettingAModesStatisticsAsksFirst) {
    GameStatistics stored;
    // Two modes get counts, so that the reset can be shown to touch only the one whose tab is
    // open.
    stored.modes[2].moves = 12;
    stored.modes[3].moves = 5;
    stored.store(*prefs);
    startScene();
    MenuControl::instance->showMainMenu();
    frames(1);
    click("ImageBlack/Settings");
    click("Menu_Settings/Statistics");
    click("Menu_Statistics/Tab_2");
    EXPECT_EQ(textOf("Menu_Statistics/Value_Stats_Moves"), "12");
    click("Menu_Statistics/Reset");
    ASSERT_TRUE(PopupControl::instance->isQuestion());
    EXPECT_NE(
        menuState()["dialog"]["des"].get<std::string>().find(ResourceManager::getText("Level_2")),
        std::string::npos)
        << "the question names the mode";
    click("Menu_PopUp/btnNo");
    // Loads the statistics afresh from the preferences, so the check concerns what is stored and
    // not what the panel shows.
    EXPECT_EQ(GameStatistics::load(*prefs).modes[2].moves, 12);
    click("Menu_Statistics/Reset");
    click("Menu_PopUp/btnYes");
    // The panel must show the zero at once, without the tab being opened again.
    EXPECT_EQ(textOf("Menu_Statistics/Value_Stats_Moves"), "0");
    EXPECT_EQ(GameStatistics::load(*prefs).modes[2].moves, 0);
    EXPECT_EQ(GameStatistics::load(*prefs).modes[3].moves, 5) << "other modes keep their counts";
}

}  // namespace
}  // namespace Zarnel::testing
