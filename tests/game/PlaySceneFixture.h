#pragma once
// The real play scene on a headless engine: memory store, no renderer,
// seeded random, pointer events pushed as a player's would be, time advanced
// in fixed frames. A test prepares the store (a crafted "slot0" record and
// the played flag) and then starts the scene.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "backends/common/FileResourceLoader.h"
#include "backends/headless/HeadlessPlatform.h"
#include "backends/headless/RecordingAnalytics.h"
#include "content/scenes/Scenes.h"
#include "engine/platform/Platform.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scene/Engine.h"
#include "engine/util/Random.h"
#include "game/board_view/GemControl.h"
#include "game/board_view/SlotControl.h"
#include "game/core/PlayScene.h"
#include "game/persistence/SaveRecord.h"
#include "game/shell/SceneNames.h"
#include "tests/engine/TempFolder.h"
#include "tests/rules/board_picture.h"

namespace Zarnel::testing {

// A stored game: a board picture (see board_picture.h), small gems and the rest.
inline std::string craftRecord(std::string_view picture,
                               std::vector<SaveRecordData::SmallGem> small, int score, int mode) {
    SaveRecordData data;
    data.tableMaxtrix = boardFromPicture(picture).tableMaxtrix;
    data.smallGems = std::move(small);
    data.scoreTotal = score;
    data.curGameMode = mode;
    return SaveRecord::write(data);
}

class PlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        prefs = engine::makeMemoryPrefStore();
        eng = std::make_unique<engine::Engine>(engine::EngineServices{.prefs = prefs.get(),
                                                                      .platform = &platform,
                                                                      .analytics = &analytics,
                                                                      .resources = &assets},
                                               kCanvas);
        eng->setScreenSize(540, 960);
        engine::seedAll(1);
        // The language is chosen, so the picker of the first start stays away.
        prefs->setString("Lang", "English");
        prefs->flush();
        registerScenes();
    }
    void TearDown() override { eng.reset(); }

    // A returning player whose running game is `record`.
    void storeGame(const std::string& record) {
        prefs->setInt(PlayScene::KEY_PLAYED, 1);
        prefs->setString(PlayScene::KEY_SAVE_DEFAULT, record);
        prefs->flush();
    }
    void startScene() {
        eng->loadSceneNow(kPlayScene);
        frames(2);
        ASSERT_NE(PlayScene::instance, nullptr) << "the play scene did not register its controller";
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            platform.advance(engine::HeadlessPlatform::kStep);
            eng->step(1.0 / 60);
        }
    }
    void seconds(double s) { frames(static_cast<int>(std::lround(s * 60))); }

    PlayScene& ps() { return *PlayScene::instance; }
    engine::Vec2 cellOnScreen(int index) {
        return eng->canvasToScreen(ps().getSlotByIndex(index)->transform().position());
    }
    // Press and release on a cell's centre, a frame apart; the gem on it takes the press.
    void tapCell(int index) {
        engine::Vec2 s = cellOnScreen(index);
        eng->pushEvent(engine::PointerDown{s.x, s.y, 0});
        frames(1);
        eng->pushEvent(engine::PointerUp{s.x, s.y, 0});
        frames(1);
    }
    void move(int from, int to) {
        tapCell(from);
        tapCell(to);
    }
    // The same move ordered by code, for boards a screen lies over (the game-over screen).
    void order(int from, int to) {
        ps().onClickGem(gemAt(from));
        ps().onClickSlot(ps().getSlotByIndex(to));
    }
    GemControl* gemAt(int index) {
        auto it = ps().GemDic.find(index);
        return it == ps().GemDic.end() ? nullptr : it->second.get();
    }
    std::vector<int> smallGemCells() {
        std::vector<int> out;
        for (const auto& g : ps().listGemSmall)
            if (g) out.push_back(g->curIndex);
        return out;
    }
    std::optional<SaveRecordData> storedGame() {
        return SaveRecord::parse(prefs->getString(PlayScene::KEY_SAVE_DEFAULT));
    }

    enginetest::TempFolder dataFolder;
    engine::HeadlessPlatform platform{dataFolder.str()};
    engine::FileResourceLoader assets{ZG_ASSETS_DIR};
    engine::RecordingAnalytics analytics;
    std::unique_ptr<engine::PrefStore> prefs;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace Zarnel::testing
