// The game-over screen: a card at the foot of the screen, the final board in sight above it, with
// the title, "New best!" when the score beat the best, the mode, the score counting up, play
// again, the mode chooser and load side by side, the camera that shares the final board and,
// in the other top corner, the button that watches the game again.
// The card is one column from its top: a line or a button more is one call, and the card grows
// to hold it.
#include <algorithm>
#include <functional>

#include "content/art/Art.h"
#include "content/scenes/Layout.h"
#include "content/scenes/menu/MenuLayout.h"
#include "content/scenes/menu/MenuPanels.h"
#include "engine/ui/FitWithin.h"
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

namespace {

// Lines and buttons placed one under the other from the card's top; `height()` is what they
// took, with the card's padding.
class Column {
public:
    explicit Column(GameObject& card) : card_(card) {}

    // A line of `id`'s text (or of a value code sets, when `id` is empty), never under
    // kLeastText points and always tall enough for its type.
    engine::Text& line(const std::string& name, const std::string& id, float height, float font,
                       engine::Color colour, bool bold = false, float width = kTextWidth) {
        font = std::max(font, layout::points(kLeastText));
        height = std::max(height, font * kLineRoom);
        const Vec2 pos{0, y_ - height / 2};
        y_ -= height;
        return id.empty()
                   ? field(card_, name, "", ui::kTop, pos, {width, height}, font, colour, bold)
                   : caption(card_, name, id, ui::kTop, pos, {width, height}, font, colour, bold);
    }
    // Room of `height` for something placed by hand (at the returned centre's y).
    float room(float height) {
        const float centre = y_ - height / 2;
        y_ -= height;
        return centre;
    }
    // A row of buttons of one size, side by side and centred, never under kLeastButton points.
    struct Item {
        const char* name;
        const char* id;
        bool primary;
        std::function<void()> onClick;
    };
    std::vector<engine::Button*> buttons(Vec2 size, float gap, float font,
                                         std::vector<Item> items) {
        size.y = std::max(size.y, layout::points(kLeastButton));
        font = std::max(font, layout::points(kLeastText));
        const float centre = room(size.y);
        std::vector<engine::Button*> out;
        float x = -(float(items.size()) - 1) * (size.x + gap) / 2;
        for (auto& item : items) {
            out.push_back(&ui::textButton(card_, item.name, item.id, ui::kTop, {x, centre}, size,
                                          item.primary, std::move(item.onClick), font));
            x += size.x + gap;
        }
        return out;
    }
    float height() const { return kPad - y_; }

private:
    GameObject& card_;
    float y_ = -kPad;
};

}  // namespace

void buildGameOver(Layer& L) {
    GameObject& panel = ui::backdrop(L.root, "Menu_EndGame", kBackdrop);
    auto& end = panel.addComponent<EndGameControl>();
    L.menu.Menu_EndGame = &end;
    end.slotCount = slots::kCount;
    // Sized and drawn once the column is laid out.
    GameObject& c = ui::node(panel, "Card", ui::kBottom, {0, 0}, {kCardWidth, 0});
    engine::Image& face = ui::image(c, nullptr, engine::Color::white(), true);
    EndGameControl* e = &end;

    Column col(c);
    // The card is drawn as small as an eye and a finger allow (see below): the camera keeps a
    // finger's size at that scale.
    const float most = std::min(1.0f, std::max(layout::points(kLeastText) / kLeastDesign,
                                               layout::points(kLeastButton) / kAgain.y));
    // The title leaves the top right corner to the camera.
    const float camera = std::max(kCamera, layout::points(kLeastButton) / most);
    end.txtTitle = &col.line("txtTitle", "End_Title", kTitleH, kTitleFont, gold, true,
                             kCardWidth - 4 * (kPad + camera / 2));
    // "New best!" on a bright pill; its room is kept when it is hidden, so nothing moves.
    GameObject& best = ui::node(c, "NewBest", ui::kTop, {0, col.room(kNewBestH)}, kNewBest);
    ui::image(best, ui::pillFace(kNewBest, true));
    caption(best, "Label", "End_NewBest", ui::kCentre, {0, 0}, kNewBest - Vec2{40, 16},
            std::max(kNewBestFont, layout::points(kLeastText)), text, true);
    auto& pop = ui::tween<engine::TweenScale>(best, kNewBestPop, engine::Ease::OutQuad);
    pop.from = {0.4f, 0.4f};
    pop.to = {1, 1};
    end.newBest = &best;
    end.newBestPop = &pop;
    end.newBestFade = &ui::fadeIn(best, kNewBestFade);
    best.setActive(false);
    end.txtDes =
        &col.line("txtDes", "End_Des",
                  std::max(kDesH, kDesLines * std::max(kDesFont, layout::points(kLeastText)) *
                                      kLineRoom * 0.9f),
                  kDesFont, textDim);
    end.txtDes->wrap = true;
    end.txtModeGame = &col.line("txtModeGame", "", kModeH, kModeFont, text, true);
    col.line("YourScore", "End_YourScore", kYourScoreH, kYourScoreFont, textDim);
    end.txtScores = &col.line("txtScores", "", kScoreH, kScoreFont, gold, true);
    end.txtScores->setText("0");
    // The verified rank at the leaderboard service, once it is told.
    end.txtRank = &col.line("txtRank", "", kRankH, kRankFont, textDim);
    col.room(kButtonsGap);
    auto row = col.buttons(kAgain, kAgainGap, kSmallFont,
                           {{"btnYes", "End_PlayAgain", true, [e] { e->onClick_PlayAgain(); }},
                            {"btnNewGame", "Menu_NewGame", false, [e] { e->onClick_NewGame(); }},
                            {"LoadGame", "End_LoadGame", false, [e] { e->onClick_LoadGame(); }}});
    end.btnYes = row[0];
    end.txtYes = &ui::captionOf(*end.btnYes);
    end.btnNewGame = &row[1]->gameObject();
    end.btnLoad = &row[2]->gameObject();
    auto& captions = ui::sizeGroup(c);
    for (engine::Button* b : row) captions.add(ui::captionOf(*b));

    const Vec2 size{kCardWidth, col.height()};
    c.transform().sizeDelta = size;
    face.sprite = ui::cardSprite(size, layout::kMenuCard);
    // At the foot, drawn as small as an eye and a finger allow. Beside a board that stands on the
    // left it takes the column on the right, so the whole board stays in sight.
    auto& fit = c.addComponent<engine::FitWithin>();
    fit.margin = ui::kCardRoom;
    fit.most = most;
    const layout::ScreenFit screen = layout::fitScreen();
    if (screen.beside) {
        c.transform().anchorMin = c.transform().anchorMax = ui::kRight;
        c.transform().pivot = {1, 0.5f};
        c.transform().anchoredPosition = {-ui::kCardRoom, 0};
    } else {
        c.transform().pivot = {0.5f, 0};
        c.transform().anchoredPosition = {0, kFootMargin};
    }
    fit.fit();

    // The camera shares the final board with its score.
    GameObject& share = ui::node(c, "btnShare", ui::kTopRight,
                                 {-kPad - camera / 2, -kPad - kTitleH / 2}, {camera, camera});
    ui::button(share, ui::pillFaces({camera, camera}, false), [] {
        SoundManager::Play_btn_click();
        NativeShareControl::OnClick_ShareScore(
            PlayScene::instance ? PlayScene::instance->scoreTotal() : 0);
    });
    const float icon = camera * kCameraIcon;
    GameObject& camIcon = ui::node(share, "Icon", ui::kCentre, {0, 0}, {icon, icon});
    ui::image(camIcon, ui::artSprite("iconCamera", icon, art::iconCamera), text);
    // Watch the game that has just ended again, in the other top corner.
    GameObject& replay = ui::node(c, "btnWatchReplay", ui::kTopLeft,
                                  {kPad + camera / 2, -kPad - kTitleH / 2}, {camera, camera});
    end.btnWatchReplay = &ui::button(replay, ui::pillFaces({camera, camera}, false),
                                     [e] { e->onClick_WatchReplay(); });
    GameObject& playIcon = ui::node(replay, "Icon", ui::kCentre, {0, 0}, {icon, icon});
    ui::image(playIcon, ui::artSprite("iconPlay", icon, art::iconPlay), text);
}

}  // namespace Zarnel::scenes::menu
