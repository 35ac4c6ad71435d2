// The more-info panel: how to play, one paragraph per rule, set apart from
// each other and read from just under the title.
#include <algorithm>

#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/menus/MenuControl.h"
#include "game/rules/LineDetection.h"

namespace Zarnel::scenes::menu {

using namespace info;
using engine::GameObject;

void buildMoreInfo(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_MoreInfo");
    L.menu.Menu_MoreInfo = &panel;
    // Beside the board (a short, wide screen) the card is wider, Back moves up beside the title
    // and the rules take the rest, at an eye's size rather than the design's.
    const bool wide = layout::fitScreen().beside;
    const float cardW = wide ? kWideWidth : kCardWidth;
    const float cardH =
        wide ? L.height - kWideMargin : std::min(L.height - kScreenMargin, kMaxHeight);
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, {cardW, cardH}, layout::kMenuCard);
    cardTitle(c, "Info_Title", kCardTitleWidth, layout::kTitleSize);
    const float bodyH = cardH - kHead - (wide ? kWideMargin : kFoot);
    const float font =
        std::max(wide ? kFont * kWideShare : kFont, layout::points(wide ? kWideFont : kLeastText));
    engine::Text& body = caption(c, "Body", "Info_Text", ui::kTop, {0, kBodyTop - bodyH / 2},
                                 {cardW - (kCardWidth - kBodyWidth), bodyH}, font, ui::colors::text,
                                 false, engine::TextAnchor::UpperLeft);
    withNumbers(body, {UNLOCK_SCORE});
    body.lineSpacing = kLineSpacing;
    body.paragraphSpacing = kParagraphSpacing;
    engine::Button& back = backButton(c, "Back", [m] { m->OnClick_Back(); });
    if (wide) backBesideTitle(c, back, cardW);
}

}  // namespace Zarnel::scenes::menu
