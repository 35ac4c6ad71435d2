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

engine::Text& addSoundSwitch(GameObject& card, MainMenuView& view, float x, float y, float width,
                             float height, float font) {
    const ui::IconLabel look{
        "iconSpeakerOn",
        art::iconSpeakerOn,
        kSoundIcon,
        kSoundIconX,
        "Menu_SoundOn",
        ui::kCentre,
        {0, 0},
        {std::min(kSoundLabelSize.x, width - 2 * kSoundIconX - kSoundIcon), kSoundLabelSize.y},
        font};
    auto parts =
        ui::iconLabelButton(card, "SoundButton", ui::kTop, {x, y}, {width, height}, look, nullptr);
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
    // Beside the board (a short, wide screen) the choices stand in two columns and the three
    // small buttons share one row, on a wider card.
    const bool wide = layout::fitScreen().beside;
    const bool stacked = height > kButton.y && !wide;
    const Vec2 card = wide ? kWideCard : kCard;

    GameObject& c =
        ui::card(*L.menu.ImageBlack, "MainMenu", ui::kCentre, {0, 0}, card, layout::kMenuCard);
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
    float top = wide ? kWideFirstTop : kFirstTop;  // the next row's top edge
    const Vec2 button{wide ? kWideButton : kButton.x, height};
    const int perColumn = wide ? 3 : 6;
    for (int i = 0; i < 6; ++i) {
        const float x = wide ? (i < perColumn ? -1.0f : 1.0f) * (kWideButton + kWideGap) / 2 : 0;
        const float y = top - float(i % perColumn) * step - height / 2;
        choices.add(ui::captionOf(ui::textButton(c, items[i].first, items[i].second, ui::kTop,
                                                 {x, y}, button, i == 0, handlers[i], font)));
    }
    top -= float(perColumn) * step;
    top -= kSoundGap - (kStep - kButton.y);
    const float soundY = top - height / 2;
    if (!wide) top -= step;
    const Vec2 small = stacked ? button : Vec2{wide ? kWideSmall : kSmall.x, height};
    const float fanY = wide ? soundY : top - height / 2;
    const float rateY = stacked ? fanY - step : fanY;
    // Beside the board: the switch on the left, then fan page and rating.
    const float smallGap = kWideGap / 2;
    const float soundX = wide ? -(kWideSmall + smallGap) - (kWideSound - kWideSmall) / 2 : 0;
    const float fanX = stacked ? 0 : wide ? (kWideSound - kWideSmall) / 2 : -kSmallX;
    const float rateX = stacked ? 0 : wide ? fanX + kWideSmall + smallGap : kSmallX;
    top = (stacked ? rateY : fanY) - height / 2;
    GameObject& row = ui::node(c, "SmallRow", ui::kTop, {0, fanY}, {card.x, small.y});
    auto& smallSize = ui::sizeGroup(row);
    engine::Text* captions[] = {
        &addSoundSwitch(c, view, soundX, soundY, wide ? kWideSound : kSound.x, height, smallFont),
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
    const Vec2 size{card.x, (wide ? kWideFoot : kCardFoot) - top};
    c.transform().sizeDelta = size;
    auto* fit = c.getComponent<engine::FitWithin>();
    if (fit) fit->fit();
    if (auto* face = c.getComponent<engine::Image>())
        face->sprite = ui::cardSprite(size, layout::kMenuCard);
    // Battery saving sits beside the title, out of the way of the main choices; a finger's size
    // at the scale the card is drawn.
    const float drawn = fit ? c.transform().localScale.y : 1;
    const float corner = std::max(kBattery, layout::points(layout::kLeastButtonPoints) / drawn);
    const float cornerX = card.x / 2 - std::max(layout::kCornerInset, kCornerPad + corner / 2);
    GameObject& battery = addBatteryButton(c, corner);
    battery.transform().anchorMin = battery.transform().anchorMax = ui::kTop;
    battery.transform().anchoredPosition = {cornerX, layout::kTitleY};
    // The language on the other side of the title.
    ui::roundIconButton(c, "Language", ui::kTop, {-cornerX, layout::kTitleY}, corner, "iconGlobe",
                        art::iconGlobe, kLanguageIconScale, [m] { m->onClick_Language(); });
}

}  // namespace Zarnel::scenes::menu
