#pragma once
// The builders of the menu layer's panels, one file each, and the text
// helpers they share. buildMenuLayer calls them in drawing order.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "content/scenes/UiKit.h"
#include "engine/scene/GameObject.h"
#include "game/localisation/HandleMutilLanguagesItem.h"

namespace Zarnel {
class MenuControl;
class MainMenuView;
class UI_Settings;
class UI_Statistics;
}  // namespace Zarnel

namespace Zarnel::scenes::menu {

// What every panel builder is given: the layer's root (the panels are its children), the
// canvas height and the controller whose fields the builders wire.
struct Layer {
    engine::GameObject& root;
    float height;
    MenuControl& menu;
};

void buildMainMenu(Layer& L, MainMenuView& view);
void buildModeChooser(Layer& L);
void buildSlotsPanel(Layer& L, bool isLoad);
void buildMoreInfo(Layer& L);
void buildGameOver(Layer& L);
void buildDialog(Layer& L);
void buildBanner(Layer& L);
void buildLanguagePicker(Layer& L);
UI_Settings& buildSettingsPanel(Layer& L);
UI_Statistics& buildStatisticsPanel(Layer& L);

// A fixed caption in the current language, following every language change; it shrinks to
// fit its box, never past legibility.
inline engine::Text& caption(engine::GameObject& parent, const std::string& name,
                             const std::string& id, engine::Vec2 anchor, engine::Vec2 pos,
                             engine::Vec2 size, float fontSize, engine::Color colour,
                             bool bold = false,
                             engine::TextAnchor align = engine::TextAnchor::MiddleCenter) {
    return ui::fitBox(ui::localise(
        ui::label(parent, name, anchor, pos, size, "", fontSize, colour, bold, align), id));
}

// A localised caption's numbers ({0}, {1}, ...), grouped as its language groups them.
inline engine::Text& withNumbers(engine::Text& t, std::vector<int64_t> numbers) {
    if (auto* item = t.gameObject().getComponent<HandleMutilLanguagesItem>()) {
        item->numbers = std::move(numbers);
        item->setLanguage();
    }
    return t;
}

// A text that code sets; it shrinks to fit its box, never past legibility.
inline engine::Text& field(engine::GameObject& parent, const std::string& name,
                           const std::string& value, engine::Vec2 anchor, engine::Vec2 pos,
                           engine::Vec2 size, float fontSize, engine::Color colour,
                           bool bold = false) {
    return ui::fitBox(ui::label(parent, name, anchor, pos, size, value, fontSize, colour, bold));
}

// The title along the top of a card.
engine::Text& cardTitle(engine::GameObject& card, const std::string& id, float width,
                        float fontSize);
// Back at the foot of a card: a secondary pill with an arrow and the "Back" caption.
engine::Button& backButton(engine::GameObject& card, const std::string& name,
                           std::function<void()> onClick);
// Moves a card's Back up into its top left corner, beside the title, which then takes the
// width right of it, less `rightTaken` at the card's right edge (a card beside the board, on a
// short screen).
void backBesideTitle(engine::GameObject& card, engine::Button& back, float cardWidth,
                     float rightTaken = 0);

}  // namespace Zarnel::scenes::menu
