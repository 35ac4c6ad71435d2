// The more-info panel: how to play, one paragraph per rule, set apart from
// each other and read from just under the title.
#include <algorithm>

#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/menus/MenuControl.h"

namespace Zarnel::scenes::menu {

using namespace info;
using engine::GameObject;

void buildMoreInfo(Layer& L) {
    MenuControl* m = &L.menu;
    GameObject& panel = ui::fill(L.root, "Menu_MoreInfo");
    L.menu.Menu_MoreInfo = &panel;
    const float cardH = std::min(L.height - kScreenMargin, kMaxHeight);
    GameObject& c =
        ui::card(panel, "Card", ui::kCentre, {0, 0}, {kCardWidth, cardH}, layout::kMenuCard);
    cardTitle(c, "Info_Title", kCardTitleWidth, layout::kTitleSize);
    const float bodyH = cardH - kHead - kFoot;
    engine::Text& body = caption(c, "Body", "Info_Text", ui::kTop, {0, kBodyTop - bodyH / 2},
                                 {kBodyWidth, bodyH}, std::max(kFont, layout::points(kLeastText)),
                                 ui::colors::text, false, engine::TextAnchor::UpperLeft);
    body.lineSpacing = kLineSpacing;
    body.paragraphSpacing = kParagraphSpacing;
    backButton(c, "Back", [m] { m->OnClick_Back(); });
}

}  // namespace Zarnel::scenes::menu
