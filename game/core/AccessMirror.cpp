/*
 * Describes the visible game to the engine's accessibility layer and carries out the actions that
 * come back. update takes the actions and lateUpdate builds a description with describe, sending
 * it only if something changed. Cell labels are cached by a packed key per cell, and cellsChanged_
 * tells lateUpdate that one was remade. controls_ keeps the buttons in the order of the last
 * description, which is how act turns an index back into a button.
 */
#include "game/core/AccessMirror.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/BoardCursor.h"
#include "game/core/PlayScene.h"
#include "game/localisation/Languages.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/Speech.h"
#include "game/menus/PanelFocus.h"
#include "game/menus/UI_Settings.h"
#include "game/online/MyUtils.h"

namespace Zarnel {

namespace {

using engine::AccessibleAction;

// Buttons that show an icon instead of a word, by their object's name.
const std::pair<const char*, const char*> ICON_NAMES[] = {
    {"btn_menu", "Menu_Title"},
    {"LeaderBoard", "Board_Title"},
    {"btnUndo", "Hud_Undo"},
    {"BtnClose", "Access_Close"},
    {"BtnBack", "Back"},
    {"Language", "Settings_Language"},
    {"UI_BtnBattery", "Menu_BatterySaver"},
};

// The label of each settings row, by the setting its options set.
const std::pair<const char*, const char*> SETTING_LABELS[] = {
    {"sound", "Settings_Sound"},         {"colourBlind", "Settings_Symbols"},
    {"reachable", "Settings_Reachable"}, {"moveSpeed", "Settings_Speed"},
    {"reduceMotion", "Settings_Motion"}, {"theme", "Settings_Theme"},
    {"vibration", "Settings_Vibration"},
};

// The table's languages as screen readers know them.
const std::pair<const char*, const char*> LANGUAGE_TAGS[] = {
    {"English", "en"}, {"French", "fr"},     {"German", "de"},
    {"Spanish", "es"}, {"Vietnamese", "vi"}, {"Russian", "ru"},
};

bool underButton(const engine::GameObject* o, const engine::GameObject* top) {
    // The walk stops before `top`, so a button on the top object itself does not count.
    for (; o && o != top; o = o->parent())
        if (o->getComponent<engine::Button>()) return true;
    return false;
}

// The texts shown on an object, in drawing order.
std::vector<std::string> textsOf(const engine::GameObject& o, bool skipButtons) {
    std::vector<engine::Text*> all;
    o.getComponentsInChildren<engine::Text>(all, false);
    std::vector<std::string> out;
    for (engine::Text* t : all) {
        if (!t->enabled() || t->text().empty() || t->color.a <= 0.01f) continue;
        if (skipButtons && underButton(&t->gameObject(), &o)) continue;
        out.push_back(t->text());
    }
    return out;
}

// The rich-text tags of a label left out ("<b>12</b>" reads "12").
std::string plain(const std::string& s) {
    std::string out;
    bool tag = false;
    for (char c : s) {
        if (c == '<') tag = true;
        if (!tag) out += c == '\n' ? ' ' : c;
        // Cleared only after the append above, so the closing bracket is left out along with the
        // tag.
        if (c == '>') tag = false;
    }
    return out;
}

// Where a rect lies on the screen.
engine::AccessibleRect screenRect(const engine::RectTransform& t) {
    const auto& eng = engine::Engine::current();
    const engine::Affine m = t.localToWorld();
    const engine::Vec2 a = eng.canvasToScreen(m.apply(t.rectMin()));
    const engine::Vec2 b = eng.canvasToScreen(m.apply(t.rectMax()));
    // The mapping to the screen may swap the order of the corners, so the smaller coordinate and
    // the absolute difference are taken.
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

// The first match wins: the icon's name, then the label of a settings row, then the button's own
// texts, and last the object's name, so that a button with no text still has something to read.
std::string AccessMirror::buttonName(engine::Button& button) {
    const std::string& object = button.gameObject().name();
    std::string joined;
    for (const std::string& t : textsOf(button.gameObject(), false)) {
        if (!joined.empty()) joined += ", ";
        joined += plain(t);
    }
    // An icon's name, and what the button shows beside it ("Undo: 3", "Language: English").
    for (const auto& [name, id] : ICON_NAMES)
        if (object == name)
            return joined.empty() ? ResourceManager::getText(id)
                                  : ResourceManager::getTextWithPara(
                                        "Access_Label", ResourceManager::getText(id), joined);
    // An option whose setting has no entry in SETTING_LABELS falls through to its own text.
    if (UI_Settings* settings = UI_Settings::instance)
        for (const UI_Settings::Option& o : settings->options)
            if (o.button == &button)
                for (const auto& [setting, id] : SETTING_LABELS)
                    if (o.setting == setting)
                        return ResourceManager::getTextWithPara(
                            "Access_Label", ResourceManager::getText(id), joined);
    return joined.empty() ? object : joined;
}

// Finds the cell whose centre is less than one unit from the hand on both axes. A hidden hand, or
// one lying between cells, gives -1.
int AccessMirror::handCell() const {
    engine::GameObject* hand = play->tutorialHand;
    if (!hand || !hand->activeInHierarchy()) return -1;
    const engine::Vec2 a = hand->transform().position();
    for (int i = 0; i < TOTALSLOT; ++i)
        if (SlotControl* slot = play->getSlotByIndex(i)) {
            const engine::Vec2 c = slot->transform().position();
            if (std::abs(a.x - c.x) < 1 && std::abs(a.y - c.y) < 1) return i;
        }
    return -1;
}

// Packs all that a label depends on, apart from the language, into one number: the cell's code in
// the low 8 bits, the small gem's in the next 8, then one bit each for picked, reachable and hand.
// Code 3, picked, gives 3 + 65536 = 65539. Anything new that cellLabel reads must be added here,
// or the cached label goes stale.
int AccessMirror::cellKey(int index, int hand) const {
    const Board& b = play->board;
    const GemControl* picked = play->curGemPick.get();
    const auto& reach = play->reachableShown();
    int key = b.tableMaxtrix[size_t(index)] | b.tableMaxtrixTmp[size_t(index)] << 8;
    if (picked && picked->curIndex == index) key |= 1 << 16;
    // The binary search needs the reachable cells in ascending order.
    if (std::binary_search(reach.begin(), reach.end(), index)) key |= 1 << 17;
    if (index == hand) key |= 1 << 18;
    return key;
}

std::string AccessMirror::cellLabel(int index) const {
    const Board& b = play->board;
    const int code = b.tableMaxtrix[size_t(index)];
    const int small = b.tableMaxtrixTmp[size_t(index)];
    std::string what;
    // A full-size gem goes before a small one in the same cell, so the small one is announced only
    // where no gem stands.
    if (isGemType(code)) {
        what = Speech::gemName(code) + ", " + Speech::symbolName(code);
        const GemControl* picked = play->curGemPick.get();
        if (picked && picked->curIndex == index)
            what += ", " + ResourceManager::getText("Access_Picked");
    } else if (isGemType(small)) {
        what = ResourceManager::getTextWithPara("Access_WillGrow", Speech::gemName(small));
    } else {
        what = ResourceManager::getText("Access_Empty");
    }
    // The marks are read from the same key that describe compares, so label and cache agree on
    // them.
    const int key = cellKey(index, handCell());
    if (key & 1 << 17) what += ", " + ResourceManager::getText("Access_Reachable");
    // The guided game's hand lies on the cell it asks for.
    if (key & 1 << 18) what += ", " + ResourceManager::getText("Access_HandHere");
    return ResourceManager::getTextWithPara("Access_Label", Speech::cellName(index), what);
}

// Besides returning the screen it refreshes the label cache and refills controls_. The cells are
// given only while neither a cover nor a panel hides the board, and with a panel open only that
// panel's buttons are listed.
engine::AccessibleScreen AccessMirror::describe() {
    engine::AccessibleScreen s;
    // Emptied even when there is no play scene, so an action cannot reach a button from an older
    // description.
    controls_.clear();
    if (!play) return s;
    for (const auto& [name, tag] : LANGUAGE_TAGS)
        if (Languages::s_currentLang == name) s.language = tag;
    s.gridName = ResourceManager::getText("Access_Board");
    s.rows = NUMROW;
    s.columns = NUMCOL;
    engine::GameObject* panel = focus ? focus->openPanel() : nullptr;
    if (!play->boardCovered() && !panel) {
        // Labels are made again only for the cells that changed (a frame changes a few at most).
        if (labelsLanguage_ != s.language || cellLabels_.size() != size_t(TOTALSLOT)) {
            labelsLanguage_ = s.language;
            // The keys know nothing of the language, so a change of it resets them all to -1 and
            // every label is made again.
            cellKeys_.assign(TOTALSLOT, -1);
            cellLabels_.assign(TOTALSLOT, "");
        }
        const int hand = handCell();
        for (int i = 0; i < TOTALSLOT; ++i) {
            const int key = cellKey(i, hand);
            if (key == cellKeys_[size_t(i)]) continue;
            cellKeys_[size_t(i)] = key;
            cellLabels_[size_t(i)] = cellLabel(i);
            cellsChanged_ = true;
        }
        // The labels themselves are copied in only when the description goes out.
        s.cells.assign(1, std::string());
        s.cellRects.reserve(TOTALSLOT);
        for (int i = 0; i < TOTALSLOT; ++i) {
            SlotControl* slot = play->getSlotByIndex(i);
            // A missing slot still gets an empty rect, which keeps the rects in step with the cell
            // indexes.
            s.cellRects.push_back(slot ? screenRect(slot->transform()) : engine::AccessibleRect{});
        }
        s.cursor = cursor ? cursor->cell() : -1;
    }
    s.status = {
        {ResourceManager::getText("Hud_Score"), MyUtils::formatNumber(play->scoreTotal())},
        {ResourceManager::getText("Hud_Best"), MyUtils::formatNumber(play->scoreBest())},
        {ResourceManager::getText("Access_Mode"), PlayScene::getNameModeGame(play->curGameMode)},
        {ResourceManager::getText("Access_UndosLeft"), MyUtils::formatNumber(play->undoCount())}};
    std::vector<engine::Button*> buttons;
    if (panel) {
        // Texts under buttons are skipped here, since buttonName reads them as part of each
        // control.
        std::vector<std::string> texts = textsOf(*panel, true);
        std::string id;
        for (const auto& [object, name] : panelNames)
            if (object == panel) id = name;
        // The title is the name registered for the panel, else its first text, else the object's
        // name. The loop below drops the text that equals it, so it is not read twice.
        s.panel = id.empty() ? (texts.empty() ? panel->name() : plain(texts.front()))
                             : ResourceManager::getText(id);
        for (const std::string& t : texts)
            if (plain(t) != s.panel) s.texts.push_back(plain(t));
        panel->getComponentsInChildren<engine::Button>(buttons, false);
        buttons.erase(std::remove_if(buttons.begin(), buttons.end(),
                                     [](engine::Button* b) { return !b->isActiveAndEnabled(); }),
                      buttons.end());
    } else if (!play->boardCovered()) {
        for (engine::Button* b : screenButtons)
            if (b && b->isActiveAndEnabled()) buttons.push_back(b);
    }
    for (engine::Button* b : buttons) {
        // The -1 stands for a control that is not an option; a settings option gets 1 if its value
        // is the current one, else 0.
        engine::AccessibleControl c{buttonName(*b), b->isInteractable(), -1,
                                    screenRect(b->transform())};
        if (UI_Settings* settings = UI_Settings::instance)
            for (const UI_Settings::Option& o : settings->options)
                if (o.button == b) c.checked = UI_Settings::valueOf(o.setting) == o.value ? 1 : 0;
        // Taken before the push, the size is the index this control is about to get.
        if (focus && b == focus->focused()) s.focused = static_cast<int>(s.controls.size());
        s.controls.push_back(std::move(c));
        // Must stay paired with the push above, as act looks buttons up by the same index.
        controls_.emplace_back(b);
    }
    // A text that its buttons' names already begin with (a settings row's label) is left out.
    std::erase_if(s.texts, [&s](const std::string& t) {
        return std::any_of(s.controls.begin(), s.controls.end(), [&t](const auto& c) {
            // The name must be longer than the text: "Sound" goes when a button reads "Sound: On",
            // but stays beside one that reads just "Sound".
            return c.name.size() > t.size() && c.name.compare(0, t.size(), t) == 0;
        });
    });
    return s;
}

void AccessMirror::act(const AccessibleAction& a) {
    using Kind = AccessibleAction::Kind;
    switch (a.kind) {
        case Kind::FocusCell:
        case Kind::PressCell:
            // The press comes last in the chain, so it happens only if the cursor could move to
            // the cell.
            if (cursor && cursor->moveTo(a.index) && a.kind == Kind::PressCell) cursor->press();
            break;
        case Kind::FocusControl:
        case Kind::PressControl: {
            // The action refers to an earlier description, so the index may be out of range, and
            // the button may since have gone or been switched off.
            if (a.index < 0 || size_t(a.index) >= controls_.size()) break;
            engine::Button* b = controls_[size_t(a.index)].get();
            if (!b || !b->isActiveAndEnabled()) break;
            // Moves the focus first, so it is already on the button when the click changes the
            // screen.
            if (focus && focus->openPanel()) focus->setFocus(b);
            if (a.kind == Kind::PressControl && b->isInteractable()) b->click();
            break;
        }
    }
}

void AccessMirror::onEnable() {
    // A non-zero keyListener_ means one is registered already; a second would lose the id needed
    // to remove the first.
    if (!engine::Engine::exists() || keyListener_) return;
    keyListener_ = engine::Engine::current().addKeyListener(
        [this](const engine::KeyDown&) { promptly_ = true; });
}

void AccessMirror::onDisable() {
    // On shutdown the engine may be gone before this component, and then there is nothing to
    // remove the listener from.
    if (keyListener_ && engine::Engine::exists())
        engine::Engine::current().removeKeyListener(keyListener_);
    keyListener_ = 0;
}

void AccessMirror::update() {
    engine::Accessibility* access = engine::Engine::current().accessibility();
    if (!access) return;
    for (const AccessibleAction& a : access->takeActions()) {
        act(a);
        promptly_ = true;
    }
}

void AccessMirror::lateUpdate() {
    auto& eng = engine::Engine::current();
    engine::Accessibility* access = eng.accessibility();
    // Comes before the return below, so speech is flushed even without an accessibility layer.
    Speech::flush();
    if (!access) return;
    // Looked at in the frame of a key, a press or a screen reader's action (whose answer, the
    // moved focus, must not wait), otherwise every few frames: a change that came by itself
    // reaches the tree a few hundredths of a second later, well before a player can notice.
    const unsigned long pointer = eng.eventSystem().deviceEvents();
    if (pointer != pointerEvents_) promptly_ = true;
    pointerEvents_ = pointer;
    // The very first description does not wait for its turn, because described_ is still false.
    if (!promptly_ && described_ && eng.clock().frameCount % LOOK_EVERY != 0) return;
    promptly_ = false;
    engine::AccessibleScreen now = describe();
    // `now` holds only a placeholder for the cells, so the comparison cannot see a changed label;
    // cellsChanged_ reports it instead.
    if (described_ && !cellsChanged_ && now == last_) return;
    last_ = now;
    described_ = true;
    cellsChanged_ = false;
    // Filled in after last_ was stored: with the labels inside last_, the next comparison against
    // a placeholder would always differ.
    if (!now.cells.empty()) now.cells = cellLabels_;
    access->describe(now);
}

}  // namespace Zarnel
