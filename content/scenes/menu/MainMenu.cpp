// The main menu's card: six choices, the sound switch, the fan page and rating
// side by side, and beside the title the language on one side and the battery
// saver on the other.
#include <algorithm>
#include <functional>
#include <utility>

#include "content/art/Art.h"
#include "content/scenes/ShellWidgets.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "engine/ui/FitWithin.h"
#include "game/audio/UI_SoundButton.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/menus/MainMenuView.h"
#include "game/menus/MenuControl.h"

namespace Zarnel::scenes::menu {

using namespace mainmenu;
using engine::GameObject;

namespace {

engine::Text& addSoundSwitch(GameObject& card, MainMenuView& view, float x, float y, float height,
                             float font) {
    const ui::IconLabel look{"iconSpeakerOn", art::iconSpeakerOn, kSoundIcon,
                             kSoundIconX,     "Menu_SoundOn",     ui::kCentre,
                             {0, 0},          kSoundLabelSize,    font};
    auto parts = ui::iconLabelButton(card, "SoundButton", ui::kTop, {x, y}, {kSound.x, height},
                                     look, nullptr);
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
    // On a phone a button's height and a caption's size are a finger's and an eye's (points),
    // and the fan page and rating then take a row each, so that their captions keep that size.
    const float height = std::max(kButton.y, layout::points(layout::kLeastButtonPoints));
    const float step = height + (kStep - kButton.y);
    const float font = std::max(kFont, layout::points(kLeastText));
    const float smallFont = std::max(kSmallFont, layout::points(kLeastText));
    const bool stacked = height > kButton.y;
    const float corner = std::max(kBattery, layout::points(layout::kLeastButtonPoints));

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
    float top = kFirstTop;  // the next row's top edge
    const Vec2 button{kButton.x, height};
    for (int i = 0; i < 6; ++i) {
        choices.add(ui::captionOf(ui::textButton(c, items[i].first, items[i].second, ui::kTop,
                                                 {0, top - height / 2}, button, i == 0, handlers[i],
                                                 font)));
        top -= step;
    }
    top -= kSoundGap - (kStep - kButton.y);
    const float soundY = top - height / 2;
    top -= step;
    const Vec2 small = stacked ? button : Vec2{kSmall.x, height};
    const float fanY = top - height / 2;
    const float rateY = stacked ? fanY - step : fanY;
    const float fanX = stacked ? 0 : -kSmallX, rateX = stacked ? 0 : kSmallX;
    top = (stacked ? rateY : fanY) - height / 2;
    GameObject& row = ui::node(c, "SmallRow", ui::kTop, {0, fanY}, {kCard.x, small.y});
    auto& smallSize = ui::sizeGroup(row);
    engine::Text* captions[] = {
        &addSoundSwitch(c, view, 0, soundY, height, smallFont),
        &ui::captionOf(ui::textButton(
            c, "GoToFanPage", "Menu_FanPage", ui::kTop, {fanX, fanY}, small, false,
            [m] { m->OnClickGoToFanPage(); }, smallFont)),
        &ui::captionOf(ui::textButton(
            c, "RateForUs", "Menu_RateUs", ui::kTop, {rateX, rateY}, small, false,
            [m] { m->OnClickRateForUs(); }, smallFont)),
    };
    // One line each: "Фан-страница" never breaks at its hyphen.
    for (engine::Text* t : captions) {
        t->maxWrapLines = 1;
        smallSize.add(*t);
    }
    // The card holds what it got.
    const Vec2 size{kCard.x, kCardFoot - top};
    c.transform().sizeDelta = size;
    if (auto* fit = c.getComponent<engine::FitWithin>()) fit->fit();
    if (auto* face = c.getComponent<engine::Image>())
        face->sprite = ui::cardSprite(size, layout::kMenuCard);
    // Battery saving sits beside the title, out of the way of the main choices.
    const float cornerX = kCard.x / 2 - std::max(layout::kCornerInset, kCornerPad + corner / 2);
    GameObject& battery = addBatteryButton(c, corner);
    battery.transform().anchorMin = battery.transform().anchorMax = ui::kTop;
    battery.transform().anchoredPosition = {cornerX, layout::kTitleY};
    // The language on the other side of the title.
    ui::roundIconButton(c, "Language", ui::kTop, {-cornerX, layout::kTitleY}, corner, "iconGlobe",
                        art::iconGlobe, kLanguageIconScale, [m] { m->onClick_Language(); });
}

}  // namespace Zarnel::scenes::menu
