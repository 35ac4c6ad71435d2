/*
 * Assembles the menus that lie over the board and wires their controllers to one another.
 * buildMenuLayer creates a container whose MenuControl travels to the panel builders inside a
 * Layer, then reads the panel pointers back from that controller to link the main menu view,
 * settings, statistics and keys. buildMessageLayer needs the controller it returns, because the
 * key handler found there still lacks its dialog. Helpers in the menu namespace make a card's
 * title and Back button and let the two share one row.
 */
#include "content/scenes/MenuLayer.h"
#include <algorithm>
#include <vector>

#include "content/art/Art.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "engine/scene/Engine.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MainMenuView.h"
#include "game/menus/MenuControl.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/PopupControl.h"
#include "game/menus/UI_Settings.h"
#include "game/menus/UI_Statistics.h"

namespace Zarnel::scenes {

namespace menu {

engine::Text& cardTitle(engine::GameObject& card, const std::string& id, float width,
                        float fontSize) {
    return caption(card, "Title", id, ui::kTop, {0, layout::kTitleY}, {width, layout::kTitleHeight},
                   fontSize, ui::colors::gold, true);
}

engine::Button& backButton(engine::GameObject& card, const std::string& name,
                           std::function<void()> onClick) {
    const ui::IconLabel look{
        "iconBack",    art::iconBack,  kBackIconSize,
        kBackIconX,    "Back",         ui::kCentre,
        kBackLabelPos, kBackLabelSize, std::max(kBackFont, layout::points(kLeastText))};
    // A finger's height on a phone.
    const Vec2 size{layout::kBackSize.x,
                    std::max(layout::kBackSize.y, layout::points(layout::kLeastButtonPoints))};
    // Starts centred at the card's foot; backBesideTitle can move it up beside the title
    // afterwards.
    return ui::iconLabelButton(card, name, ui::kBottom, {0, layout::kBackY}, size, look,
                               std::move(onClick))
        .button;
}

namespace {

// A title beside a Back takes the room right of it while a Back is shown, and its own place
// centred on the card while none is (the mode chooser at the first start has no way back).
class TitleBesideBack : public engine::Component {
public:
    const char* typeName() const override { return "TitleBesideBack"; }
    // Not owned. lateUpdate reads these buttons, so they must live as long as the title does.
    std::vector<engine::Button*> backs;
    float besideX = 0, besideWidth = 0;
    float centredX = 0, centredWidth = 0;
    // Checked again at every late update, so code that shows or hides a Back need not touch the
    // title. One active button is enough for the beside values; an empty list counts as none
    // shown.
    void lateUpdate() override {
        const bool shown = std::any_of(backs.begin(), backs.end(), [](engine::Button* b) {
            return b->gameObject().activeSelf();
        });
        auto& r = gameObject().transform();
        r.anchoredPosition.x = shown ? besideX : centredX;
        r.sizeDelta.x = shown ? besideWidth : centredWidth;
    }
};

}  // namespace

// Puts Back at the card's top left and fits the title between it and whatever takes rightTaken at
// the right edge. With a card 1000 wide, a Back of 200, rightTaken 100 and a margin of 20, Back
// covers 20 to 220, and the title gets 1000 - 100 - 200 - 60 = 640 at x = 60 from the centre. That
// is 240 to 880, a margin clear on both sides.
void backBesideTitle(engine::GameObject& card, engine::Button& back, float cardWidth,
                     float rightTaken) {
    auto& t = back.transform();
    t.anchorMin = t.anchorMax = ui::kTopLeft;
    t.anchoredPosition = {kBackBesideMargin + t.sizeDelta.x / 2, layout::kTitleY};
    if (engine::GameObject* title = card.find("Title")) {
        auto& r = title->transform();
        // One component serves all Backs of a card. Only the first call records the centred
        // values, while the title still has its own size and place; the end of this function
        // overwrites both.
        auto* follow = title->getComponent<TitleBesideBack>();
        if (!follow) {
            follow = &title->addComponent<TitleBesideBack>();
            // Without Back the title keeps clear of what stands at the card's right edge on
            // both sides, so that it stays centred.
            follow->centredWidth =
                std::min(r.sizeDelta.x, cardWidth - 2 * rightTaken - 2 * kBackBesideMargin);
            follow->centredX = r.anchoredPosition.x;
        }
        follow->backs.push_back(&back);
        // Shared by all Backs of the card and set by the last call, so with unequal buttons the
        // widest has to come last.
        follow->besideWidth = cardWidth - rightTaken - t.sizeDelta.x - 3 * kBackBesideMargin;
        follow->besideX = (t.sizeDelta.x + kBackBesideMargin - rightTaken) / 2;
        // Applied at once, so the title is already in place before the first late update.
        r.sizeDelta.x = follow->besideWidth;
        r.anchoredPosition.x = follow->besideX;
    }
}

}  // namespace menu

MenuControl& buildMenuLayer(engine::GameObject& canvas) {
    auto& eng = engine::Engine::current();
    // Fields are wired before any component of the layer wakes.
    engine::LifecycleDefer defer;
    engine::GameObject& container = ui::fill(canvas, "Menu_Container");
    auto& menu = container.addComponent<MenuControl>();
    menu.Menu_Container = &container;
    menu::Layer L{container, eng.canvasHeight(), menu};

    engine::GameObject& black = ui::backdrop(container, "ImageBlack", ui::colors::backdrop);
    menu.ImageBlack = &black;
    auto& view = black.addComponent<MainMenuView>();
    menu::buildMainMenu(L, view);
    menu::buildModeChooser(L);
    menu::buildSlotsPanel(L, false);
    menu::buildSlotsPanel(L, true);
    menu::buildMoreInfo(L);
    UI_Settings& settings = menu::buildSettingsPanel(L);
    UI_Statistics& statistics = menu::buildStatisticsPanel(L);
    // Each of the two panels refers to the other, so this waits until both are built.
    settings.statistics = &statistics;
    statistics.settingsPanel = menu.Menu_Settings;
    menu::buildGameOver(L);
    // Copies the pointers as they are now, so it has to follow the builders that set them;
    // Menu_EndGame is even dereferenced here.
    view.panels = {menu.Menu_NewGame,
                   menu.Menu_SaveGame,
                   menu.Menu_LoadGame,
                   menu.Menu_MoreInfo,
                   menu.Menu_Settings,
                   menu.Menu_Statistics,
                   &menu.Menu_EndGame->gameObject()};
    menu::buildLanguagePicker(L);
    // Over the main menu (opened from it) the picker takes the menu card's place.
    if (menu.ui_languages && menu.ui_languages->twa)
        view.panels.push_back(&menu.ui_languages->twa->gameObject());

    auto& keys = container.addComponent<MenuKeys>();
    keys.menu = &menu;
    // Looked up by name among the container's children, so the name given by the language picker's
    // builder must stay "UI_Languages".
    keys.languages = container.find("UI_Languages")->getComponent<UI_Languages>();
    settings.languages = keys.languages;

    // Everything starts closed: the board is played.
    for (engine::GameObject* o : {menu.ImageBlack, menu.Menu_NewGame, menu.Menu_SaveGame,
                                  menu.Menu_LoadGame, menu.Menu_MoreInfo, menu.Menu_Settings,
                                  menu.Menu_Statistics, &menu.Menu_EndGame->gameObject()})
        o->setActive(false);
    return menu;
}

// Takes the controller from buildMenuLayer and has to run after it. Called last, it puts the
// dialog and banner above panels that were added to the canvas in between.
void buildMessageLayer(engine::GameObject& canvas, MenuControl& menu) {
    auto& eng = engine::Engine::current();
    engine::LifecycleDefer defer;
    engine::GameObject& messages = ui::fill(canvas, "Messages");
    menu::Layer L{messages, eng.canvasHeight(), menu};
    menu::buildDialog(L);
    menu::buildBanner(L);
    // MenuKeys sits on the same object as MenuControl, so it can be reached from there. Its popup
    // is set only now because the dialog did not exist when the keys were wired.
    if (auto* keys = menu.getComponent<MenuKeys>())
        keys->popup = messages.find("Menu_PopUp")->getComponent<PopupControl>();
}

}  // namespace Zarnel::scenes
