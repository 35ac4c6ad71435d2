// The save and load panels: five slot buttons in a column, sized to the
// screen, and Back. The load panel has a second Back for the way in from the
// game-over screen.
#include <algorithm>
#include <string>

#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/menus/MenuControl.h"
#include "game/persistence/SaveSlotControl.h"

namespace Zarnel::scenes::menu {

using namespace slots;
using engine::GameObject;

void buildSlotsPanel(Layer& L, bool isLoad) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, isLoad ? "Menu_LoadGame" : "Menu_SaveGame");
    (isLoad ? L.menu.Menu_LoadGame : L.menu.Menu_SaveGame) = &panel;
    // Beside the board two rows of slots share the short screen's height under the title.
    const bool wide = layout::fitScreen().beside;
    const int perColumn = wide ? kWideRows : kCount;
    const float wideSlotH =
        std::min((L.height - 2 * ui::kCardRoom - kWideHead - kWideFoot) / float(perColumn) - kGap,
                 kMaxHeight);
    const float slotH =
        wide ? wideSlotH
             : std::clamp((L.height - kReserved) / kCount - kGap, kMinHeight, kMaxHeight);
    const float pitch = slotH + kGap;
    const float head = wide ? kWideHead : kHead;
    const float cardW = wide ? kWideCardWidth : kCardWidth;
    const float cardH = head + float(perColumn) * pitch + (wide ? kWideFoot - kGap : kFoot);
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, {cardW, cardH}, layout::kMenuCard);
    cardTitle(c, isLoad ? "Load_Title" : "Save_Title", kCardTitleWidth, layout::kTitleSize);
    // The slot buttons are the only children of their column: their order gives the slot numbers.
    const Vec2 area{wide ? cardW : kWidth, float(perColumn) * pitch};
    GameObject& column = ui::node(c, "Slots", ui::kTop, {0, -head - area.y / 2}, area);
    for (int i = 1; i <= kCount; ++i) {
        const Vec2 size{wide ? kWideWidth : kWidth, slotH};
        // Beside the board in rows of three: 1, 2 and 3 along the top, 4 and 5 under them.
        const int row = wide ? (i - 1) / kWidePerRow : i - 1;
        const float x = wide ? float((i - 1) % kWidePerRow - 1) * kWideColumnStep : 0;
        GameObject& o = ui::node(column, "slot" + std::to_string(i), ui::kTop,
                                 {x, -float(row) * pitch - slotH / 2}, size);
        auto& slot = o.addComponent<SaveSlotControl>();
        engine::Button& b = ui::button(o, ui::pillFaces(size, false), [&slot] { slot.onClick(); });
        slot.isLoad = isLoad;
        slot.rect = &o.transform();
        slot.btn = &b;
        const float font = std::max(kFont, layout::points(kLeastText));
        slot.txt = &caption(o, "Label", "Slot_Empty", ui::kCentre, {0, 0},
                            size - (wide ? kWideLabelInset : kLabelInset), font, ui::colors::text);
        // Beside the board a record wraps in its narrow slot: it may shrink to a body text's
        // least size to stay inside its margins.
        if (wide)
            slot.txt->minFitScale =
                std::min(slot.txt->minFitScale, layout::points(kWideLeastText) / font);
    }
    // Beside the board Back stands beside the title, out of the columns' way.
    auto place = [&](engine::Button& back) {
        if (wide) backBesideTitle(c, back, cardW);
        return &back;
    };
    if (isLoad) {
        L.menu.LoadGame_btn_Back =
            place(backButton(c, "LoadGame_btn_Back", [m] { m->OnClick_Back(); }));
        L.menu.LoadGame_btn_BackToEndGame =
            place(backButton(c, "LoadGame_btn_BackToEndGame", [m] { m->BackToEndGame(); }));
        L.menu.LoadGame_btn_BackToEndGame->gameObject().setActive(false);
    } else {
        place(backButton(c, "Back", [m] { m->OnClick_Back(); }));
    }
}

}  // namespace Zarnel::scenes::menu
