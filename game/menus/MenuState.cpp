/*
 * Builds a JSON snapshot of the menu layer by reading the live objects without changing them. The
 * components are reached through their instance slots and the current session, and each may be
 * absent. The keys active, dialog, banner and endGame are written in that order in all cases; the
 * last three are null when there is nothing to show.
 */
#include "game/menus/MenuState.h"

#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/menus/NotifyControl.h"
#include "game/menus/PopupControl.h"
#include "game/shell/GameSession.h"

namespace Zarnel {

namespace {

bool shown(const engine::GameObject* o) {
    return o && o->activeInHierarchy();
}
// A missing text widget reads as an empty string.
std::string textOf(const engine::Text* t) {
    return t ? t->text() : std::string();
}

}  // namespace

nlohmann::ordered_json menuState() {
    nlohmann::ordered_json out;
    nlohmann::ordered_json active = nlohmann::ordered_json::array();
    MenuControl* menu = MenuControl::instance;
    if (menu) {
        // Menu_EndGame is a component, so the object it sits on is looked up; a null is passed on
        // for shown to reject.
        const std::pair<const char*, engine::GameObject*> panels[] = {
            {"ImageBlack", menu->ImageBlack},
            {"Menu_NewGame", menu->Menu_NewGame},
            {"Menu_SaveGame", menu->Menu_SaveGame},
            {"Menu_LoadGame", menu->Menu_LoadGame},
            {"Menu_MoreInfo", menu->Menu_MoreInfo},
            {"Menu_Settings", menu->Menu_Settings},
            {"Menu_Statistics", menu->Menu_Statistics},
            {"Menu_EndGame", menu->Menu_EndGame ? &menu->Menu_EndGame->gameObject() : nullptr},
            {"Menu_PopUp", menu->Menu_PopUp},
        };
        for (auto& [name, obj] : panels)
            if (shown(obj)) active.push_back(name);
    }
    NotifyControl* notify = NotifyControl::instance;
    // Both are false without a NotifyControl, which is why the banner branch below can read
    // notify->txt with no further test.
    const bool bannerText = notify && shown(notify->content);
    const bool bannerRate = notify && shown(notify->content_rate);
    if (bannerText || bannerRate) active.push_back("Notify");
    GameSession* play = GameSession::current();
    if (play && shown(play->guideHand())) active.push_back("tutorialHand");
    // The array is copied here, so names added to it later would be lost.
    out["active"] = active;

    if (PopupControl* popup = PopupControl::instance; popup && popup->isShown()) {
        nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
        const std::pair<const char*, engine::Button*> list[] = {
            {"Yes", popup->btnYes}, {"No", popup->btnNo}, {"OK", popup->btnOK}};
        for (auto& [name, b] : list)
            if (b && b->gameObject().activeSelf()) buttons.push_back(name);
        out["dialog"] = {{"title", textOf(popup->txtTitle)}, {"des", textOf(popup->txtDes)},
                         {"yes", textOf(popup->txtYes)},     {"no", textOf(popup->txtNo)},
                         {"ok", textOf(popup->txtOK)},       {"buttons", buttons}};
    } else {
        out["dialog"] = nullptr;
    }

    if (bannerText)
        out["banner"] = {{"kind", "text"}, {"text", textOf(notify->txt)}};
    else if (bannerRate)
        out["banner"] = {{"kind", "rate"}};
    else
        out["banner"] = nullptr;

    // These are the texts on screen, not the session's values: during the count-up of a 1000-point
    // game, which lasts 2.5 seconds, the score can still read lower.
    if (menu && menu->Menu_EndGame && shown(&menu->Menu_EndGame->gameObject()))
        out["endGame"] = {{"mode", textOf(menu->Menu_EndGame->txtModeGame)},
                          {"score", textOf(menu->Menu_EndGame->txtScores)}};
    else
        out["endGame"] = nullptr;
    return out;
}

}  // namespace Zarnel
