// The language picker: a card with one button per language of the text
// table, each named in its own language. The table is the one the scene's
// ResourceManager loads; it is read when the picker wakes, which is after the
// manager (created first in the scene) has loaded it and before the picker
// can be shown.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "content/art/Art.h"
#include "content/scenes/GemPictures.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "engine/ui/FitWithin.h"
#include "game/audio/SoundManager.h"
#include "game/localisation/ResourceManager.h"
#include "game/localisation/UI_Languages.h"
#include "game/menus/MenuControl.h"

namespace Zarnel::scenes::menu {

using namespace languages;
using engine::GameObject;

namespace {

// The languages of a table in column order, each with its own name for itself ("lang_name"),
// or its column name where the table gives none.
std::vector<std::pair<std::string, std::string>> languagesOf(const TextTable& table) {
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

// Fills the picker's card when it wakes: the card's height follows the number of languages.
class LanguageRows : public engine::Component {
public:
    const char* typeName() const override { return "LanguageRows"; }
    UI_Languages* picker = nullptr;
    GameObject* card = nullptr;
    engine::Image* face = nullptr;
    bool wide = false;
    float headShift = 0;  // the title stands this much lower, under a finger-sized close

    void awake() override {
        if (!picker || !card || !face) return;
        const auto langs = ResourceManager::instance
                               ? languagesOf(ResourceManager::instance->table)
                               : std::vector<std::pair<std::string, std::string>>{};
        // A finger's height on a phone; beside the board two columns of languages.
        const Vec2 design = wide ? kWideRow : kRow;
        const Vec2 row{design.x, std::max(design.y, layout::points(layout::kLeastButtonPoints))};
        const float pitch = row.y + (wide ? kWideGap : kGap);
        const size_t perColumn = wide ? (langs.size() + 1) / 2 : langs.size();
        const Vec2 size{wide ? kWideCardWidth : kCardWidth,
                        wide ? kWideHead + float(perColumn) * pitch - kWideGap + kWideFoot
                             : kHead + headShift + float(langs.size()) * pitch + kFoot};
        card->transform().sizeDelta = size;
        if (auto* fit = card->getComponent<engine::FitWithin>()) fit->fit();
        face->sprite = ui::cardSprite(size, layout::kMenuCard);
        const float firstY = (wide ? -kWideHead : kFirstTop - headShift) - row.y / 2;
        UI_Languages* p = picker;
        for (size_t i = 0; i < langs.size(); ++i) {
            const auto& [name, own] = langs[i];
            const size_t column = i / perColumn;
            const float x = wide ? (column == 0 ? -kWideColumnX : kWideColumnX) : 0;
            const float y = firstY - float(i % perColumn) * pitch;
            GameObject& o = ui::node(*card, "Lang_" + name, ui::kTop, {x, y}, row);
            ui::button(o, ui::pillFaces(row, false), [p, lang = name] { p->OnClick(lang); });
            field(o, "Label", own, ui::kCentre, {0, 0}, row - kCaptionInset,
                  std::max(kFont, layout::points(kLeastText)), ui::colors::text, true);
        }
    }
};

}  // namespace

void buildLanguagePicker(Layer& L) {
    GameObject& root = ui::fill(L.root, "UI_Languages");
    auto& picker = root.addComponent<UI_Languages>();
    GameObject& panel = ui::backdrop(root, "Panel", ui::colors::backdrop);
    picker.twa = &ui::fadeIn(panel, kFade);
    // Sized and drawn when the rows are made.
    GameObject& c = ui::node(panel, "Card", ui::kCentre, {0, 0}, {kCardWidth, kHead + kFoot});
    engine::Image& face = ui::image(c, nullptr, engine::Color::white(), true);
    c.addComponent<engine::FitWithin>().margin = ui::kCardRoom;
    // Beside the board the gem stands left of the title, in the corner opposite the close
    // control, so that the title and the rows keep the card's short height.
    const bool wide = layout::fitScreen().beside;
    const float closeSide = std::max(kClose, layout::points(layout::kLeastButtonPoints));
    const Vec2 corner = layout::cornerControlAt(closeSide, wide ? kWideTitleY : kCloseY);
    gemPicture(c, "Gem", wide ? ui::kTopLeft : ui::kTop,
               wide ? Vec2{-corner.x, corner.y} : Vec2{0, kGemY}, kGem, kGemColour);
    // Upright, the title stands under the close control: on a phone the control grows to a
    // finger's size and reached into the title's end. The rows move down with it.
    const float titleY =
        wide ? kWideTitleY
             : std::min(kTitleY, corner.y - closeSide / 2 - kTitleCloseGap - kTitleSize.y / 2);
    caption(c, "Title", "Lang_Title", ui::kTop, {0, titleY},
            wide ? Vec2{kWideTitleWidth, kTitleSize.y} : kTitleSize, kTitleFont, ui::colors::gold,
            true);
    auto& rows = root.addComponent<LanguageRows>();
    rows.wide = wide;
    rows.headShift = wide ? 0 : kTitleY - titleY;
    rows.picker = &picker;
    rows.card = &c;
    rows.face = &face;
    // Offered from the menu, the picker may be closed without a choice.
    UI_Languages* p = &picker;
    GameObject& close = ui::roundIconButton(c, "BtnClose", ui::kTopRight, corner, closeSide,
                                            "closeIcon", art::iconClose, kCloseIconScale,
                                            [p] {
                                                SoundManager::Play_btn_click();
                                                p->OnClick_close();
                                            })
                            .button.gameObject();
    close.setActive(false);
    picker.btnClose = &close;
    L.menu.ui_languages = &picker;
    panel.setActive(false);
}

}  // namespace Zarnel::scenes::menu
