#include "content/scenes/MenuLayer.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "content/art/Art.h"
#include "content/scenes/ShellWidgets.h"
#include "content/scenes/UiKit.h"
#include "engine/scene/Engine.h"
#include "engine/tween/Tweener.h"
#include "game/audio/SoundManager.h"
#include "game/audio/UI_SoundButton.h"
#include "game/core/PlayScene.h"
#include "game/localisation/HandleMutilLanguagesItem.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/TextTable.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MainMenuView.h"
#include "game/menus/MenuControl.h"
#include "game/menus/MenuKeys.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"
#include "game/menus/UI_NewGame.h"
#include "game/online/NativeShareControl.h"
#include "game/persistence/SaveSlotControl.h"

namespace Zarnel::scenes {

namespace {

using engine::Color;
using engine::GameObject;
using engine::TextAnchor;
using engine::Vec2;

constexpr Vec2 kCentre{0.5f, 0.5f};
constexpr Vec2 kTop{0.5f, 1.0f};
constexpr Vec2 kBottom{0.5f, 0.0f};

// Softer backdrop of a dialog, which may lie over the menu's own backdrop.
constexpr Color kDialogBackdrop{0.01f, 0.02f, 0.07f, 0.55f};
constexpr Color kCardBorder{0.55f, 0.62f, 1.0f, 0.65f};
constexpr Color kPrimaryBorder{0.70f, 0.78f, 1.0f, 0.9f};
constexpr Color kSecondaryBorder{0.45f, 0.52f, 0.85f, 0.7f};

engine::SpritePtr cardSprite(Vec2 size) {
    return ui::roundedSprite("menuCard", size, 64, ui::colors::panel, kCardBorder, 4);
}

engine::SpritePtr faceSprite(Vec2 size, bool primary) {
    return primary ? ui::roundedSprite("btnPrimary", size, std::min(size.y * 0.5f, 70.f),
                                       ui::colors::primary, kPrimaryBorder, 3)
                   : ui::roundedSprite("btnSecondary", size, std::min(size.y * 0.5f, 70.f),
                                       ui::colors::secondary, kSecondaryBorder, 3);
}

engine::SpritePtr icon(const std::string& key, float size, engine::Bitmap (*make)(int)) {
    return ui::sprite(key, size, [make](int p) { return make(p); });
}

// A full-canvas node that stops presses from reaching what lies below.
GameObject& backdrop(GameObject& parent, const std::string& name, Color colour) {
    GameObject& o = ui::fill(parent, name);
    ui::image(o, nullptr, colour, true);
    return o;
}

GameObject& card(GameObject& parent, const std::string& name, Vec2 size, Vec2 pos = {0, 0}) {
    GameObject& o = ui::node(parent, name, kCentre, pos, size);
    ui::image(o, cardSprite(size), Color::white(), true);
    return o;
}

// A fixed label in the current language, following every language change.
engine::Text& label(GameObject& parent, const std::string& name, const std::string& id, Vec2 anchor,
                    Vec2 pos, Vec2 size, float fontSize, Color colour, bool bold = false,
                    TextAnchor align = TextAnchor::MiddleCenter) {
    GameObject& o = ui::node(parent, name, anchor, pos, size);
    engine::Text& t = ui::text(o, ResourceManager::getText(id), fontSize, colour, align, bold);
    t.bestFit = true;
    auto& h = o.addComponent<HandleMutilLanguagesItem>();
    h.txt = &t;
    h.textName = id;
    return t;
}

// A plain text set by code.
engine::Text& plainText(GameObject& parent, const std::string& name, const std::string& value,
                        Vec2 anchor, Vec2 pos, Vec2 size, float fontSize, Color colour,
                        bool bold = false) {
    GameObject& o = ui::node(parent, name, anchor, pos, size);
    engine::Text& t = ui::text(o, value, fontSize, colour, TextAnchor::MiddleCenter, bold);
    t.bestFit = true;
    return t;
}

// A rounded button with a localised caption.
engine::Button& textButton(GameObject& parent, const std::string& name, const std::string& id,
                           Vec2 anchor, Vec2 pos, Vec2 size, bool primary,
                           std::function<void()> onClick, float fontSize = 58) {
    GameObject& o = ui::node(parent, name, anchor, pos, size);
    engine::Button& b = ui::button(o, faceSprite(size, primary), std::move(onClick));
    label(o, "Label", id, kCentre, {0, 0}, {size.x - 60, size.y - 20}, fontSize, ui::colors::text,
          true)
        .wrap = false;
    return b;
}

// Back controls: a secondary pill with an arrow and the "Back" caption.
engine::Button& backButton(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                           std::function<void()> onClick) {
    const Vec2 size{520, 130};
    GameObject& o = ui::node(parent, name, anchor, pos, size);
    engine::Button& b = ui::button(o, faceSprite(size, false), std::move(onClick));
    GameObject& arrow = ui::node(o, "Icon", {0, 0.5f}, {80, 0}, {70, 70});
    ui::image(arrow, icon("iconBack", 70, art::iconBack), ui::colors::text);
    label(o, "Label", "Back", kCentre, {30, 0}, {320, 100}, 54, ui::colors::text, true).wrap =
        false;
    return b;
}

// Adds a switched-off tween component, so it plays only when asked.
template <class T>
T& tween(GameObject& o, float duration, engine::Ease ease = engine::Ease::OutQuad) {
    T& t = o.addComponent<T>();
    t.duration = duration;
    t.ease = ease;
    t.setEnabled(false);
    return t;
}

// Dims a mode button's contents while it is locked (the button tints only its face).
class LockedLook : public engine::Component {
public:
    const char* typeName() const override { return "LockedLook"; }
    engine::Button* button = nullptr;
    engine::CanvasGroup* contents = nullptr;
    void lateUpdate() override {
        if (button && contents) contents->alpha = button->interactable() ? 1.0f : 0.38f;
    }
};

// The languages of the text table in column order, each with its own name for itself.
std::vector<std::pair<std::string, std::string>> languagesOfTable() {
    TextTable table;
    table.load(engine::readTextResource(ResourceManager::TEXT_FILE).value_or(""),
               ResourceManager::TEXT_FILE);
    std::vector<std::pair<int, std::string>> byIndex;
    for (auto& [name, index] : table.LangDic) byIndex.emplace_back(index, name);
    std::sort(byIndex.begin(), byIndex.end());
    std::vector<std::pair<std::string, std::string>> out;
    for (auto& [index, name] : byIndex) {
        const std::string* own = table.find("lang_name", index);
        out.emplace_back(name, own && !own->empty() ? *own : name);
    }
    return out;
}

struct Layer {
    GameObject& root;
    float height;
    MenuControl& menu;
};

void buildMainMenu(Layer& L, MainMenuView& view) {
    const Vec2 size{1100, 1330};
    GameObject& c = card(*L.menu.ImageBlack, "MainMenu", size);
    view.card = &c;
    label(c, "Title", "Menu_Title", kTop, {0, -110}, {900, 110}, 84, ui::colors::gold, true);
    MenuControl* m = &L.menu;
    const std::pair<const char*, const char*> items[] = {
        {"Resume", "Menu_Resume"},     {"NewGame", "Menu_NewGame"},
        {"LoadGame", "Menu_LoadGame"}, {"Show_SaveGame", "Menu_SaveGame"},
        {"MoreInfo", "Menu_MoreInfo"},
    };
    const std::function<void()> handlers[] = {
        [m] { m->onClick_Resume(); },   [m] { m->onClick_NewGame(); },
        [m] { m->onClick_LoadGame(); }, [m] { m->onClick_Show_SaveGame(); },
        [m] { m->onClick_MoreInfo(); },
    };
    float y = -250;
    for (int i = 0; i < 5; ++i) {
        textButton(c, items[i].first, items[i].second, kTop, {0, y - 75}, {860, 150}, i == 0,
                   handlers[i], 60);
        y -= 178;
    }
    // The bottom row: sound switch, fan page, rating.
    const Vec2 small{330, 130};
    const float rowY = y - 95;
    {
        GameObject& o = ui::node(c, "SoundButton", kTop, {-345, rowY}, small);
        engine::Button& b = ui::button(o, faceSprite(small, false), nullptr);
        GameObject& ic = ui::node(o, "Icon", {0, 0.5f}, {56, 0}, {56, 56});
        engine::Image& img =
            ui::image(ic, icon("iconSpeakerOn", 56, art::iconSpeakerOn), ui::colors::text);
        auto& sb = o.addComponent<UI_SoundButton>();
        sb.img = &img;
        sb.spr_on = img.sprite;
        sb.spr_off = icon("iconSpeakerOff", 56, art::iconSpeakerOff);
        engine::Text& t = label(o, "Label", "Menu_SoundOn", {0, 0.5f}, {96 + 110, 0}, {220, 100},
                                40, ui::colors::text, true);
        t.wrap = false;
        t.bestFit = true;  // "Son : activé" and friends must not run into the icon
        view.soundLabel = t.gameObject().getComponent<HandleMutilLanguagesItem>();
        MainMenuView* v = &view;
        b.addListener([&sb, v] {
            sb.OnClick();
            v->refreshSoundLabel();
        });
    }
    textButton(
        c, "GoToFanPage", "Menu_FanPage", kTop, {0, rowY}, small, false,
        [m] { m->OnClickGoToFanPage(); }, 42);
    textButton(
        c, "RateForUs", "Menu_RateUs", kTop, {345, rowY}, small, false,
        [m] { m->OnClickRateForUs(); }, 42);
    // Battery saving sits beside the title, out of the way of the main choices.
    GameObject& battery = addBatteryButton(c, 112);
    battery.transform().anchorMin = battery.transform().anchorMax = kTop;
    battery.transform().anchoredPosition = {size.x / 2 - 110, -110};
}

void buildNewGame(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_NewGame");
    L.menu.Menu_NewGame = &panel;
    const Vec2 size{1200, 1500};
    GameObject& c = card(panel, "Card", size);
    label(c, "Title", "NewGame_Title", kTop, {0, -110}, {1000, 110}, 80, ui::colors::gold, true);
    auto& chooser = panel.addComponent<UI_NewGame>();
    L.menu.ui_newgame = &chooser;
    engine::Button** fields[] = {&chooser.btn_0, &chooser.btn_1, &chooser.btn_2, &chooser.btn_3};
    const std::function<void()> handlers[] = {
        [m] { m->onClick_NewGame_ForKid(); },
        [m] { m->onClick_NewGame_Relax(); },
        [m] { m->onClick_NewGame_Classic(); },
        [m] { m->onClick_NewGame_Hard(); },
    };
    const Vec2 bsize{1040, 210};
    for (int mode = 0; mode < 4; ++mode) {
        GameObject& o =
            ui::node(c, "btn_" + std::to_string(mode), kTop, {0, -300 - mode * 240.f}, bsize);
        engine::Button& b = ui::button(o, faceSprite(bsize, mode == 0), handlers[mode]);
        *fields[mode] = &b;
        GameObject& inner = ui::fill(o, "Contents");
        auto& group = inner.addComponent<engine::CanvasGroup>();
        group.blocksRaycasts = false;
        label(inner, "Label", "Level_" + std::to_string(mode), {0, 0.5f}, {60 + 190, 0}, {380, 120},
              70, ui::colors::text, true, TextAnchor::MiddleLeft);
        const int colours = 4 + mode;
        for (int i = 0; i < colours; ++i) {
            GameObject& g = ui::node(inner, "Gem" + std::to_string(i), {1, 0.5f},
                                     {-76.f - (colours - 1 - i) * 70.f, 0}, {80, 80});
            ui::image(g, ui::sprite("gem" + std::to_string(i + 1), 80,
                                    [i](int p) { return art::gem(p, i + 1); }));
        }
        auto& look = o.addComponent<LockedLook>();
        look.button = &b;
        look.contents = &group;
    }
    // Modes after the first stay locked until the chooser reads the unlock keys.
    for (int mode = 1; mode < 4; ++mode) (*fields[mode])->setInteractable(false);
    label(c, "Locked", "NewGame_Locked", kTop, {0, -1250}, {1000, 110}, 42, ui::colors::textDim,
          false);
    L.menu.NewGame_btn_Back =
        &backButton(c, "NewGame_btn_Back", kBottom, {0, 110}, [m] { m->OnClick_Back(); });
    L.menu.NewGame_btn_BackToEndGame =
        &backButton(c, "NewGame_btn_BackToEndGame", kBottom, {0, 110}, [m] { m->BackToEndGame(); });
    L.menu.NewGame_btn_BackToEndGame->gameObject().setActive(false);
}

void buildSlotsPanel(Layer& L, bool isLoad) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, isLoad ? "Menu_LoadGame" : "Menu_SaveGame");
    (isLoad ? L.menu.Menu_LoadGame : L.menu.Menu_SaveGame) = &panel;
    const float slotH = std::clamp((L.height - 620) / 5 - 24, 170.f, 250.f);
    const float cardH = 200 + 5 * (slotH + 24) + 220;
    GameObject& c = card(panel, "Card", {1200, cardH});
    label(c, "Title", isLoad ? "Load_Title" : "Save_Title", kTop, {0, -110}, {1000, 110}, 80,
          ui::colors::gold, true);
    // The slot buttons are the only children of their column: their order gives the slot numbers.
    GameObject& column =
        ui::node(c, "Slots", kTop, {0, -200 - 5 * (slotH + 24) / 2}, {1040, 5 * (slotH + 24)});
    for (int i = 1; i <= 5; ++i) {
        const Vec2 size{1040, slotH};
        GameObject& o = ui::node(column, "slot" + std::to_string(i), kTop,
                                 {0, -(i - 1) * (slotH + 24) - slotH / 2}, size);
        auto& slot = o.addComponent<SaveSlotControl>();
        engine::Button& b = ui::button(o, faceSprite(size, false), [&slot] { slot.onClick(); });
        slot.isLoad = isLoad;
        slot.rect = &o.transform();
        slot.btn = &b;
        engine::Text& t = label(o, "Label", "Slot_Empty", kCentre, {0, 0},
                                {size.x - 80, size.y - 24}, 44, ui::colors::text, false);
        t.bestFit = true;
        slot.txt = &t;
    }
    if (isLoad) {
        L.menu.LoadGame_btn_Back =
            &backButton(c, "LoadGame_btn_Back", kBottom, {0, 110}, [m] { m->OnClick_Back(); });
        L.menu.LoadGame_btn_BackToEndGame = &backButton(c, "LoadGame_btn_BackToEndGame", kBottom,
                                                        {0, 110}, [m] { m->BackToEndGame(); });
        L.menu.LoadGame_btn_BackToEndGame->gameObject().setActive(false);
    } else {
        backButton(c, "Back", kBottom, {0, 110}, [m] { m->OnClick_Back(); });
    }
}

void buildMoreInfo(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_MoreInfo");
    L.menu.Menu_MoreInfo = &panel;
    const float cardH = std::min(L.height - 140, 1900.f);
    GameObject& c = card(panel, "Card", {1260, cardH});
    label(c, "Title", "Info_Title", kTop, {0, -110}, {1000, 110}, 80, ui::colors::gold, true);
    const float bodyH = cardH - 200 - 240;
    engine::Text& body = label(c, "Body", "Info_Text", kTop, {0, -210 - bodyH / 2}, {1120, bodyH},
                               54, ui::colors::text, false, TextAnchor::MiddleLeft);
    body.lineSpacing = 1.25f;
    backButton(c, "Back", kBottom, {0, 110}, [m] { m->OnClick_Back(); });
}

void buildEndGame(Layer& L) {
    GameObject& panel = backdrop(L.root, "Menu_EndGame", kDialogBackdrop);
    auto& end = panel.addComponent<EndGameControl>();
    L.menu.Menu_EndGame = &end;
    const Vec2 size{1150, 1330};
    GameObject& c = card(panel, "Card", size);
    GameObject& trophy = ui::node(c, "Trophy", kTop, {0, -140}, {170, 170});
    ui::image(trophy, icon("iconTrophy", 170, art::iconTrophy), ui::colors::gold);
    end.txtTitle = &label(c, "txtTitle", "End_Title", kTop, {0, -300}, {1000, 120}, 92,
                          ui::colors::gold, true);
    end.txtDes =
        &label(c, "txtDes", "End_Des", kTop, {0, -400}, {1000, 80}, 48, ui::colors::textDim);
    end.txtModeGame =
        &plainText(c, "txtModeGame", "", kTop, {0, -520}, {1000, 90}, 64, ui::colors::text, true);
    label(c, "YourScore", "End_YourScore", kTop, {0, -620}, {1000, 70}, 46, ui::colors::textDim);
    end.txtScores =
        &plainText(c, "txtScores", "0", kTop, {0, -760}, {1000, 180}, 160, ui::colors::gold, true);
    EndGameControl* e = &end;
    end.btnYes = &textButton(
        c, "btnYes", "End_PlayAgain", kTop, {0, -990}, {760, 150}, true,
        [e] { e->onClick_NewGame(); }, 62);
    end.txtYes = end.btnYes->gameObject().find("Label")->getComponent<engine::Text>();
    textButton(
        c, "LoadGame", "End_LoadGame", kTop, {0, -1170}, {760, 140}, false,
        [e] { e->onClick_LoadGame(); }, 56);
    // The camera shares the final board with its score.
    const Vec2 cam{120, 120};
    GameObject& share = ui::node(c, "btnShare", kTop, {size.x / 2 - 110, -110}, cam);
    ui::button(share, faceSprite(cam, false), [] {
        SoundManager::Play_btn_click();
        NativeShareControl::OnClick_ShareScore(
            PlayScene::instance ? PlayScene::instance->scoreTotal() : 0);
    });
    GameObject& camIcon = ui::node(share, "Icon", {0.5f, 0.5f}, {0, 0}, {72, 72});
    ui::image(camIcon, icon("iconCamera", 72, art::iconCamera), ui::colors::text);
}

void buildPopup(Layer& L) {
    GameObject& panel = backdrop(L.root, "Menu_PopUp", kDialogBackdrop);
    L.menu.Menu_PopUp = &panel;
    auto& popup = panel.addComponent<PopupControl>();
    auto& fade = tween<engine::TweenAlpha>(panel, 0.22f);
    fade.from = 0;
    fade.to = 1;
    popup.twA = &fade;
    const Vec2 size{1140, 760};
    GameObject& c = card(panel, "Card", size);
    popup.txtTitle =
        &plainText(c, "txtTitle", "", kTop, {0, -120}, {1000, 120}, 72, ui::colors::gold, true);
    popup.txtDes = &plainText(c, "txtDes", "", kCentre, {0, 30}, {1000, 280}, 50, ui::colors::text);
    PopupControl* p = &popup;
    const Vec2 bsize{440, 150};
    auto makeButton = [&](const std::string& name, float x, bool primary, engine::Text*& caption,
                          std::function<void()> fn) -> engine::Button& {
        GameObject& o = ui::node(c, name, kBottom, {x, 130}, bsize);
        engine::Button& b = ui::button(o, faceSprite(bsize, primary), std::move(fn));
        std::string field = "txt" + name.substr(3);
        caption = &plainText(o, field, "", kCentre, {0, 0}, {bsize.x - 60, bsize.y - 20}, 60,
                             ui::colors::text, true);
        return b;
    };
    popup.btnNo = &makeButton("btnNo", -250, false, popup.txtNo, [p] { p->onClick_No(); });
    popup.btnYes = &makeButton("btnYes", 250, true, popup.txtYes, [p] { p->onclick_Yes(); });
    popup.btnOK = &makeButton("btnOK", 0, true, popup.txtOK, [p] { p->onClick_OK(); });
    // It lies inactive: the menu controller activates it once to run its registration.
    panel.setActive(false);
}

void buildBanner(Layer& L) {
    const Vec2 size{1320, 270};
    GameObject& banner = ui::node(L.root, "Notify", kTop, {0, 320}, size);
    auto& notify = banner.addComponent<NotifyControl>();
    auto& slide = tween<engine::TweenPosition>(banner, 0.35f);
    slide.from = {0, 320};
    slide.to = {0, -40 - size.y / 2};
    notify.twP = &slide;
    notify.defaultColor = ui::colors::text;
    notify.warningColor = {1.0f, 0.55f, 0.45f, 1};

    const Vec2 textSize{1320, 180};
    GameObject& content = ui::node(banner, "content", kTop, {0, -textSize.y / 2}, textSize);
    ui::image(content,
              ui::roundedSprite("bannerCard", textSize, 60, {0.16f, 0.19f, 0.40f, 0.98f},
                                ui::colors::gold.withAlpha(0.7f), 4),
              Color::white(), true);
    notify.content = &content;
    notify.txt =
        &plainText(content, "txt", "", kCentre, {0, 0}, {1200, 150}, 50, ui::colors::text, true);

    GameObject& rate = ui::node(banner, "content_rate", kTop, {0, -size.y / 2}, size);
    ui::image(rate,
              ui::roundedSprite("bannerRate", size, 60, {0.16f, 0.19f, 0.40f, 0.98f},
                                ui::colors::gold.withAlpha(0.7f), 4),
              Color::white(), true);
    notify.content_rate = &rate;
    GameObject& star = ui::node(rate, "Star", {0, 0.5f}, {110, 0}, {130, 130});
    ui::image(star, icon("iconStar", 130, art::iconStar));
    label(rate, "Rate_Text", "Rate_Text", {0, 0.5f}, {200 + 310, 40}, {620, 170}, 46,
          ui::colors::text, true, TextAnchor::MiddleLeft);
    NotifyControl* n = &notify;
    textButton(
        rate, "rate", "Rate_Button", {1, 0.5f}, {-200, 48}, {320, 110}, true,
        [n] { n->OnClick_rate(); }, 46);
    textButton(
        rate, "hide", "Rate_Later", {1, 0.5f}, {-200, -72}, {320, 100}, false, [n] { n->hide(); },
        42);
    content.setActive(false);
    rate.setActive(false);
}

void buildLanguagePicker(Layer& L) {
    GameObject& root = ui::fill(L.root, "UI_Languages");
    auto& picker = root.addComponent<UI_Languages>();
    GameObject& panel = backdrop(root, "Panel", ui::colors::backdrop);
    auto& fade = tween<engine::TweenAlpha>(panel, 0.3f);
    fade.from = 0;
    fade.to = 1;
    picker.twa = &fade;
    const auto langs = languagesOfTable();
    const float rowH = 140, gap = 26;
    const float cardH = 250 + float(langs.size()) * (rowH + gap) + 60;
    GameObject& c = card(panel, "Card", {1000, cardH});
    GameObject& globe = ui::node(c, "Gem", kTop, {0, -90}, {100, 100});
    ui::image(globe, ui::sprite("gem6", 100, [](int p) { return art::gem(p, 6); }));
    label(c, "Title", "Lang_Title", kTop, {0, -195}, {900, 90}, 60, ui::colors::gold, true);
    float y = -260 - rowH / 2;
    UI_Languages* p = &picker;
    for (auto& [name, own] : langs) {
        const Vec2 bsize{800, rowH};
        GameObject& o = ui::node(c, "Lang_" + name, kTop, {0, y}, bsize);
        ui::button(o, faceSprite(bsize, false), [p, lang = name] { p->OnClick(lang); });
        plainText(o, "Label", own, kCentre, {0, 0}, {bsize.x - 60, bsize.y - 20}, 60,
                  ui::colors::text, true);
        y -= rowH + gap;
    }
    panel.setActive(false);
}

}  // namespace

void buildMenuLayer(GameObject& canvas) {
    auto& eng = engine::Engine::current();
    // Fields are wired before any component of the layer wakes.
    engine::LifecycleDefer defer;
    GameObject& container = ui::fill(canvas, "Menu_Container");
    auto& menu = container.addComponent<MenuControl>();
    menu.Menu_Container = &container;
    Layer L{container, eng.canvasHeight(), menu};

    GameObject& black = backdrop(container, "ImageBlack", ui::colors::backdrop);
    menu.ImageBlack = &black;
    auto& view = black.addComponent<MainMenuView>();
    buildMainMenu(L, view);
    buildNewGame(L);
    buildSlotsPanel(L, false);
    buildSlotsPanel(L, true);
    buildMoreInfo(L);
    buildEndGame(L);
    view.panels = {menu.Menu_NewGame, menu.Menu_SaveGame, menu.Menu_LoadGame, menu.Menu_MoreInfo,
                   &menu.Menu_EndGame->gameObject()};
    buildPopup(L);
    buildBanner(L);
    buildLanguagePicker(L);

    auto& keys = container.addComponent<MenuKeys>();
    keys.menu = &menu;
    keys.popup = container.findDeep("Menu_PopUp")->getComponent<PopupControl>();
    keys.languages = container.find("UI_Languages")->getComponent<UI_Languages>();

    // Everything starts closed: the board is played.
    for (GameObject* o : {menu.ImageBlack, menu.Menu_NewGame, menu.Menu_SaveGame,
                          menu.Menu_LoadGame, menu.Menu_MoreInfo, &menu.Menu_EndGame->gameObject()})
        o->setActive(false);
}

}  // namespace Zarnel::scenes
