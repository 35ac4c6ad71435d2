// The mode chooser: one button per mode with its name and its gems, the
// later modes locked until the chooser reads their unlock keys, the daily
// game with today's date (or its score once played), and Back
// (to the main menu or, after a game, to the game-over screen).
#include <algorithm>
#include <functional>
#include <string>

#include "content/scenes/GemPictures.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/menus/MenuControl.h"
#include "game/menus/UI_NewGame.h"

namespace Zarnel::scenes::menu {

using namespace chooser;
using engine::GameObject;

namespace {

// Dims a mode button's contents while it is locked (the button tints only its face).
class LockedLook : public engine::Component {
public:
    const char* typeName() const override { return "LockedLook"; }
    engine::Button* button = nullptr;
    engine::CanvasGroup* contents = nullptr;
    void lateUpdate() override {
        if (button && contents) contents->alpha = button->interactable() ? 1.0f : kLockedAlpha;
    }
};

engine::Button& modeButton(GameObject& card, int mode, engine::TextSizeGroup& names,
                           std::function<void()> onClick) {
    GameObject& o = ui::node(card, "btn_" + std::to_string(mode), ui::kTop,
                             {0, kFirstY - float(mode) * kStep}, kButton);
    engine::Button& b = ui::button(o, ui::pillFaces(kButton, mode == 0), std::move(onClick));
    GameObject& inner = ui::fill(o, "Contents");
    auto& group = inner.addComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    names.add(caption(inner, "Label", "Level_" + std::to_string(mode), ui::kLeft, kLabelPos,
                      kLabelSize, kFont, ui::colors::text, true, engine::TextAnchor::MiddleLeft));
    const int colours = 4 + mode;
    for (int i = 0; i < colours; ++i) {
        gemPicture(inner, "Gem" + std::to_string(i), ui::kRight,
                   {kLastGemX - float(colours - 1 - i) * kGemStep, 0}, kGem, i + 1);
    }
    auto& look = o.addComponent<LockedLook>();
    look.button = &b;
    look.contents = &group;
    auto& hint = o.addComponent<LockedModeHint>();
    hint.mode = mode;
    hint.button = &b;
    return b;
}

// Today's daily game, dimmed once played.
engine::Button& dailyButton(GameObject& card, UI_NewGame& chooser, engine::TextSizeGroup& names,
                            std::function<void()> onClick) {
    GameObject& o = ui::node(card, "btn_daily", ui::kTop, {0, kDailyY}, kButton);
    engine::Button& b = ui::button(o, ui::pillFaces(kButton, false), std::move(onClick));
    GameObject& inner = ui::fill(o, "Contents");
    auto& group = inner.addComponent<engine::CanvasGroup>();
    group.blocksRaycasts = false;
    names.add(caption(inner, "Label", "NewGame_Daily", ui::kLeft, kDailyLabelPos, kDailyLabelSize,
                      kFont, ui::colors::text, true, engine::TextAnchor::MiddleLeft));
    chooser.txt_daily =
        &ui::fitBox(ui::label(inner, "State", ui::kRight, kDailyStatePos, kDailyStateSize, "",
                              std::max(kDailyStateFont, layout::points(kLeastText)),
                              ui::colors::text, false, engine::TextAnchor::MiddleRight));
    auto& look = o.addComponent<LockedLook>();
    look.button = &b;
    look.contents = &group;
    return b;
}

}  // namespace

void buildModeChooser(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_NewGame");
    L.menu.Menu_NewGame = &panel;
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, kCard, layout::kMenuCard);
    cardTitle(c, "NewGame_Title", kCardTitleWidth, layout::kTitleSize);
    auto& chooser = panel.addComponent<UI_NewGame>();
    L.menu.ui_newgame = &chooser;
    engine::Button** fields[] = {&chooser.btn_0, &chooser.btn_1, &chooser.btn_2, &chooser.btn_3};
    const std::function<void()> handlers[] = {
        [m] { m->onClick_NewGame_ForKid(); },
        [m] { m->onClick_NewGame_Relax(); },
        [m] { m->onClick_NewGame_Classic(); },
        [m] { m->onClick_NewGame_Hard(); },
    };
    // The names share one size.
    auto& names = ui::sizeGroup(c);
    for (int mode = 0; mode < 4; ++mode)
        *fields[mode] = &modeButton(c, mode, names, handlers[mode]);
    // Modes after the first stay locked until the chooser reads the unlock keys.
    for (int mode = 1; mode < 4; ++mode) (*fields[mode])->setInteractable(false);
    chooser.btn_daily = &dailyButton(c, chooser, names, [m] { m->onClick_NewGame_Daily(); });
    caption(c, "Locked", "NewGame_Locked", ui::kTop, {0, kLockedY}, kLockedSize,
            std::max(kLockedFont, layout::points(kLeastText)), ui::colors::textDim);
    L.menu.NewGame_btn_Back = &backButton(c, "NewGame_btn_Back", [m] { m->OnClick_Back(); });
    L.menu.NewGame_btn_BackToEndGame =
        &backButton(c, "NewGame_btn_BackToEndGame", [m] { m->BackToEndGame(); });
    L.menu.NewGame_btn_BackToEndGame->gameObject().setActive(false);
}

}  // namespace Zarnel::scenes::menu
