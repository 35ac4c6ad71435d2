// Fitting the board to the screen's aspect ratio and building the 81 cells.
#include "engine/scene/Engine.h"
#include "engine/util/Log.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"

namespace Zarnel {

std::string PlayScene::fitToAspect(double aspect, float& gapx, float& gapy, float& heightScrore,
                                   float& offY, bool& scaleTop) {
    gapx = 165;
    gapy = 165;
    heightScrore = 200;
    offY = 0;
    scaleTop = false;
    const float a = static_cast<float>(aspect);
    if (a < 0.6185259f) gapy = 102.05678f / a;
    struct Row {
        double min;
        bool strict;
        const char* label;
        float height;
        float off;
        bool scale;
    };
    static const Row rows[] = {
        {0.79, false, "4:5", 120, -90, true},  {0.74, false, "3:4", 120, -90, true},
        {0.66, false, "2:3", 350, -20, false}, {0.6249, false, "10:16", 350, -20, false},
        {0.59, false, "3:5", 350, -20, false}, {0.525, true, "9:16", 350, -20, false},
    };
    for (const Row& r : rows) {
        if (r.strict ? aspect > r.min : aspect >= r.min) {
            heightScrore = r.height;
            offY = r.off;
            scaleTop = r.scale;
            return r.label;
        }
    }
    heightScrore = 350;
    offY = -20;
    return "1:2";
}

void PlayScene::doResolutionMagic() {
    const auto& eng = engine::Engine::current();
    double aspect = double(eng.screenWidth()) / double(eng.screenHeight());
    bool scaleTop = false;
    screenClass = fitToAspect(aspect, GAPX, GAPY, HeightScrore, offsetY, scaleTop);
    engine::log::info(screenClass);
    if (scaleTop && topContainer) topContainer->transform().localScale = {0.8f, 0.8f};
}

void PlayScene::initTable() {
    begin_x = -4 * GAPX;
    begin_y = -HeightScrore - GAPY / 2;
    SlotMaxtrix.assign(TOTALSLOT, nullptr);
    model_.setCodes(Board{});
    const float bandY = begin_y + GAPY / 2 + HeightScrore / 2;
    if (topContainer) topContainer->transform().anchoredPosition.y = offsetY - HeightScrore / 2;
    if (txtGameMode) {
        auto& t = txtGameMode->transform();
        t.anchoredPosition.y = bandY;
        t.sizeDelta.y = HeightScrore;
    }
    if (btnMoreInfo) btnMoreInfo->transform().anchoredPosition.y = bandY;
    if (!pf_slot || !go_tableContainer) return;
    for (int x = 0; x < NUMCOL; ++x) {
        for (int y = 0; y < NUMROW; ++y) {
            const int index = x + NUMCOL * y;
            engine::LifecycleDefer defer;
            engine::GameObject& cell = pf_slot(*go_tableContainer);
            cell.setActive(true);
            auto& t = cell.transform();
            t.anchoredPosition = {begin_x + GAPX * x, begin_y - GAPY * y - 100};
            t.sizeDelta = {GAPX, GAPY};
            cell.setName(std::to_string(index));
            SlotControl* slot = cell.getComponent<SlotControl>();
            if (slot) slot->init();
            SlotMaxtrix[index] = slot;
        }
    }
}

engine::Vec2 PlayScene::getPostionByIndex(int index) {
    return {begin_x + GAPX * static_cast<float>(index % NUMCOL),
            begin_y - GAPY * static_cast<float>(index / NUMCOL) - 100};
}

}  // namespace Zarnel
