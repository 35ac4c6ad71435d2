// Fitting the board to the screen's aspect ratio and building the 81 cells.
#include <algorithm>

#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

void PlayScene::doResolutionMagic() {
    layout_ = BoardLayout::fitToScreen(engine::Engine::current());
    engine::log::info(layout_.screenClass);
    if (layout_.scaleTop && topContainer) topContainer->transform().localScale = {0.8f, 0.8f};
}

void PlayScene::initTable() {
    const BoardLayout& l = layout_;
    SlotMaxtrix.assign(TOTALSLOT, nullptr);
    model_.setCodes(Board{});
    const float bandY = l.begin_y + l.GAPY / 2 + l.HeightScrore / 2;
    // Beside the board the content places the band's parts in the column itself.
    if (topContainer && !l.beside)
        topContainer->transform().anchoredPosition.y = l.offsetY - l.HeightScrore / 2;
    if (txtGameMode && !l.beside) {
        auto& t = txtGameMode->transform();
        t.anchoredPosition.y = bandY;
        t.sizeDelta.y = l.HeightScrore;
    }
    if (btnMoreInfo && !l.beside) btnMoreInfo->transform().anchoredPosition.y = bandY;
    if (!pf_slot || !go_tableContainer) return;
    for (int x = 0; x < NUMCOL; ++x) {
        for (int y = 0; y < NUMROW; ++y) {
            const int index = x + NUMCOL * y;
            engine::LifecycleDefer defer;
            engine::GameObject& cell = pf_slot(*go_tableContainer, l);
            cell.setActive(true);
            auto& t = cell.transform();
            t.anchoredPosition = l.getPostionByIndex(index);
            // The touch area may reach past the drawn face into the neighbours' gaps.
            t.sizeDelta = {std::max(l.GAPX, l.touch), std::max(l.GAPY, l.touch)};
            cell.setName(std::to_string(index));
            SlotControl* slot = cell.getComponent<SlotControl>();
            if (slot) slot->init();
            SlotMaxtrix[index] = slot;
        }
    }
}

}  // namespace Zarnel
