// The main menu's card: six choices, the sound switch, the fan page and rating
// side by side, and beside the title the language on one side and the battery
// saver on the other.
#include <functional>
#include <utility>

#include "content/art/Art.h"
#include "content/scenes/ShellWidgets.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/audio/UI_SoundButton.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/menus/MainMenuView.h"
#include "game/menus/MenuControl.h"

namespace Zarnel::scenes::menu {

using namespace mainmenu;
using engine::GameObject;

namespace {

engine::Text& addSoundSwitch(GameObject& card, MainMenuView& view, float x, float y) {
    const ui::IconLabel look{"iconSpeakerOn", art::iconSpeakerOn, kSoundIcon,
                             kSoundIconX,     "Menu_SoundOn",     ui::kCentre,
                             {0, 0},          kSoundLabelSize,    kSoundFont};
    auto parts = ui::iconLabelButton(card, "SoundButton", ui::kTop, {x, y}, kSound, look, nullptr);
    auto& sb = parts.button.gameObject().addComponent<UI_SoundButton>();
    sb.img = &parts.icon;
    sb.spr_on = parts.icon.sprite;
    sb.spr_off = ui::artSprite("iconSpeakerOff", kSoundIcon, art::iconSpeakerOff);
    // "Son : activé" and friends shrink rather than run into the icon.
    view.soundLabel = parts.label.gameObject().getComponent<HandleMutilLanguagesItem>();
    MainMenuView* v = &view;
    parts.button.addListener([&sb, v] {
        sb.OnClick();
        v->refreshSoundLabel();
    });
    return parts.label;
}

}  // namespace

void buildMainMenu(Layer& L, MainMenuView& view) {
    GameObject& c =
        ui::card(*L.menu.ImageBlack, "MainMenu", ui::kCentre, {0, 0}, kCard, layout::kMenuCard);
    view.card = &c;
    cardTitle(c, "Menu_Title", kTitleWidth, kTitleSize);
    MenuControl* m = &L.menu;
    const std::pair<const char*, const char*> items[] = {
        {"Resume", "Menu_Resume"},     {"NewGame", "Menu_NewGame"},
        {"LoadGame", "Menu_LoadGame"}, {"Show_SaveGame", "Menu_SaveGame"},
        {"MoreInfo", "Menu_MoreInfo"}, {"Settings", "Menu_Settings"},
    };
    const std::function<void()> handlers[] = {
        [m] { m->onClick_Resume(); },   [m] { m->onClick_NewGame(); },
        [m] { m->onClick_LoadGame(); }, [m] { m->onClick_Show_SaveGame(); },
        [m] { m->onClick_MoreInfo(); }, [m] { m->onClick_Settings(); },
    };
    // The six choices share one text size, and so do the three small buttons.
    auto& choices = ui::sizeGroup(c);
    float y = kFirstTop;
    for (int i = 0; i < 6; ++i) {
        choices.add(ui::captionOf(ui::textButton(c, items[i].first, items[i].second, ui::kTop,
                                                 {0, y - kButton.y / 2}, kButton, i == 0,
                                                 handlers[i], kFont)));
        y -= kStep;
    }
    const float soundY = y + kStep - kButton.y - kSoundBelow;
    const float rowY = soundY - kRowStep;
    GameObject& row = ui::node(c, "SmallRow", ui::kTop, {0, rowY}, {kCard.x, kSmall.y});
    auto& small = ui::sizeGroup(row);
    engine::Text* captions[] = {
        &addSoundSwitch(c, view, 0, soundY),
        &ui::captionOf(ui::textButton(
            c, "GoToFanPage", "Menu_FanPage", ui::kTop, {-kSmallX, rowY}, kSmall, false,
            [m] { m->OnClickGoToFanPage(); }, kSmallFont)),
        &ui::captionOf(ui::textButton(
            c, "RateForUs", "Menu_RateUs", ui::kTop, {kSmallX, rowY}, kSmall, false,
            [m] { m->OnClickRateForUs(); }, kSmallFont)),
    };
    // One line each: "Фан-страница" never breaks at its hyphen.
    for (engine::Text* t : captions) {
        t->maxWrapLines = 1;
        small.add(*t);
    }
    // Battery saving sits beside the title, out of the way of the main choices.
    GameObject& battery = addBatteryButton(c, kBattery);
    battery.transform().anchorMin = battery.transform().anchorMax = ui::kTop;
    battery.transform().anchoredPosition = {kCard.x / 2 - layout::kCornerInset, layout::kTitleY};
    // The language on the other side of the title.
    ui::roundIconButton(
        c, "Language", ui::kTop, {-kCard.x / 2 + layout::kCornerInset, layout::kTitleY}, kLanguage,
        "iconGlobe", art::iconGlobe, kLanguageIconScale, [m] { m->onClick_Language(); });
}

}  // namespace Zarnel::scenes::menu
