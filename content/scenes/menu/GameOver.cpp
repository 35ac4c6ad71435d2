// The game-over screen: a trophy, the title, the mode, the score counting up,
// play again, load, the camera that shares the final board and the button that
// watches the game again.
#include "content/art/Art.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "game/audio/SoundManager.h"
#include "game/core/PlayScene.h"
#include "game/menus/EndGameControl.h"
#include "game/menus/MenuControl.h"
#include "game/online/NativeShareControl.h"

namespace Zarnel::scenes::menu {

using namespace over;
using engine::GameObject;
using ui::colors::gold;
using ui::colors::text;
using ui::colors::textDim;

void buildGameOver(Layer& L) {
    GameObject& panel = ui::backdrop(L.root, "Menu_EndGame", ui::colors::dialogBackdrop);
    auto& end = panel.addComponent<EndGameControl>();
    L.menu.Menu_EndGame = &end;
    GameObject& c = ui::card(panel, "Card", ui::kCentre, {0, 0}, kCard, layout::kMenuCard);
    GameObject& trophy = ui::node(c, "Trophy", ui::kTop, {0, kTrophyY}, {kTrophy, kTrophy});
    ui::image(trophy, ui::artSprite("iconTrophy", kTrophy, art::iconTrophy), gold);
    const auto row = [](float y) { return Vec2{0, y}; };
    const auto box = [](float h) { return Vec2{kTextWidth, h}; };
    end.txtTitle = &caption(c, "txtTitle", "End_Title", ui::kTop, row(kTitleY), box(kTitleH),
                            kTitleFont, gold, true);
    end.txtDes =
        &caption(c, "txtDes", "End_Des", ui::kTop, row(kDesY), box(kDesH), kDesFont, textDim);
    end.txtModeGame =
        &field(c, "txtModeGame", "", ui::kTop, row(kModeY), box(kModeH), kModeFont, text, true);
    caption(c, "YourScore", "End_YourScore", ui::kTop, row(kYourScoreY), box(kYourScoreH),
            kYourScoreFont, textDim);
    end.txtScores =
        &field(c, "txtScores", "0", ui::kTop, row(kScoreY), box(kScoreH), kScoreFont, gold, true);
    end.txtRank =
        &field(c, "txtRank", "", ui::kTop, row(kRankY), box(kRankH), kRankFont, textDim, false);
    EndGameControl* e = &end;
    end.btnYes = &ui::textButton(
        c, "btnYes", "End_PlayAgain", ui::kTop, row(kAgainY), kAgain, true,
        [e] { e->onClick_NewGame(); }, kAgainFont);
    end.txtYes = &ui::captionOf(*end.btnYes);
    engine::Button& load = ui::textButton(
        c, "LoadGame", "End_LoadGame", ui::kTop, row(kLoadY), kLoad, false,
        [e] { e->onClick_LoadGame(); }, kLoadFont);
    auto& buttons = ui::sizeGroup(c);
    buttons.add(*end.txtYes);
    buttons.add(ui::captionOf(load));
    // The camera shares the final board with its score.
    GameObject& share =
        ui::node(c, "btnShare", ui::kTop, {kCard.x / 2 - layout::kCornerInset, layout::kTitleY},
                 {kCamera, kCamera});
    ui::button(share, ui::pillFaces({kCamera, kCamera}, false), [] {
        SoundManager::Play_btn_click();
        NativeShareControl::OnClick_ShareScore(
            PlayScene::instance ? PlayScene::instance->scoreTotal() : 0);
    });
    GameObject& camIcon = ui::node(share, "Icon", ui::kCentre, {0, 0}, {kCameraIcon, kCameraIcon});
    ui::image(camIcon, ui::artSprite("iconCamera", kCameraIcon, art::iconCamera), text);
    // Watch the game that has just ended again, in the other top corner.
    GameObject& replay =
        ui::node(c, "btnWatchReplay", ui::kTop,
                 {-kCard.x / 2 + layout::kCornerInset, layout::kTitleY}, {kCamera, kCamera});
    end.btnWatchReplay = &ui::button(replay, ui::pillFaces({kCamera, kCamera}, false),
                                     [e] { e->onClick_WatchReplay(); });
    GameObject& playIcon =
        ui::node(replay, "Icon", ui::kCentre, {0, 0}, {kCameraIcon, kCameraIcon});
    ui::image(playIcon, ui::artSprite("iconPlay", kCameraIcon, art::iconPlay), text);
}

}  // namespace Zarnel::scenes::menu
