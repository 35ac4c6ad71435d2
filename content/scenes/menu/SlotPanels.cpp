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
    const float slotH = std::clamp((L.height - kReserved) / kCount - kGap, kMinHeight, kMaxHeight);
    const float pitch = slotH + kGap;
    const float cardH = kHead + kCount * pitch + kFoot;
    GameObject& c =
        ui::card(panel, "Card", ui::kCentre, {0, 0}, {kCardWidth, cardH}, layout::kMenuCard);
    cardTitle(c, isLoad ? "Load_Title" : "Save_Title", kCardTitleWidth, layout::kTitleSize);
    // The slot buttons are the only children of their column: their order gives the slot numbers.
    GameObject& column =
        ui::node(c, "Slots", ui::kTop, {0, -kHead - kCount * pitch / 2}, {kWidth, kCount * pitch});
    for (int i = 1; i <= kCount; ++i) {
        const Vec2 size{kWidth, slotH};
        GameObject& o = ui::node(column, "slot" + std::to_string(i), ui::kTop,
                                 {0, -float(i - 1) * pitch - slotH / 2}, size);
        auto& slot = o.addComponent<SaveSlotControl>();
        engine::Button& b = ui::button(o, ui::pillFaces(size, false), [&slot] { slot.onClick(); });
        slot.isLoad = isLoad;
        slot.rect = &o.transform();
        slot.btn = &b;
        slot.txt = &caption(o, "Label", "Slot_Empty", ui::kCentre, {0, 0}, size - kLabelInset,
                            std::max(kFont, layout::points(kLeastText)), ui::colors::text);
    }
    if (isLoad) {
        L.menu.LoadGame_btn_Back = &backButton(c, "LoadGame_btn_Back", [m] { m->OnClick_Back(); });
        L.menu.LoadGame_btn_BackToEndGame =
            &backButton(c, "LoadGame_btn_BackToEndGame", [m] { m->BackToEndGame(); });
        L.menu.LoadGame_btn_BackToEndGame->gameObject().setActive(false);
    } else {
        backButton(c, "Back", [m] { m->OnClick_Back(); });
    }
}

}  // namespace Zarnel::scenes::menu
