// A move's travel and its turn run on one timeline: the turn goes on (the
// board holds the gem on its destination) on the very frame the gem arrives
// there, drawn on its cell; not a frame sooner, not a frame later. Over every
// path length the board allows, on a route with a corner at every cell and on
// one of two long straight legs, at every move speed.
#include <vector>

#include "game/shell/GameSettings.h"
#include "tests/game/PlaySceneFixture.h"

namespace Zarnel::testing {
namespace {

struct Route {
    const char* name;
    std::vector<int> cells;  // from cell 0, the start, one cell a step
};

const Route kRoutes[] = {
    // Down the diagonal as a staircase: right, down, right, down ... to cell 80.
    {"staircase", {0, 1, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80}},
    // Along row 0, then down column 8.
    {"corner", {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 26, 35, 44, 53, 62, 71, 80}},
};

// The route's cells are the only free ones; the gem of colour 1 stands on cell
// 0. The other gems' colours (2..5, by row and column) never make a line.
std::string boardWithOnly(const Route& route) {
    std::string picture(81, '.');
    for (int i = 0; i < 81; ++i) picture[i] = char('2' + (i / 9 + 2 * (i % 9)) % 4);
    for (int cell : route.cells) picture[cell] = '.';
    picture[0] = '1';
    return picture;
}

class MoveTimelineTest : public PlaySceneTest {};

TEST_F(MoveTimelineTest, TheGemIsDrawnOnItsCellOnTheFrameItsTurnGoesOn) {
    const struct {
        MoveSpeed speed;
        const char* name;
    } speeds[] = {
        {MoveSpeed::normal, "normal"}, {MoveSpeed::fast, "fast"}, {MoveSpeed::instant, "instant"}};
    for (const Route& route : kRoutes) {
        for (const auto& speed : speeds) {
            for (int length = 1; length <= 16; ++length) {
                const int to = route.cells[length];
                SCOPED_TRACE(::testing::Message() << route.name << " route, " << length
                                                  << " cells, " << speed.name << " speed");
                storeGame(craftRecord(boardWithOnly(route), {}, 0, 2));
                GameSettings::setMoveSpeed(speed.speed);
                startScene();
                GemControl* gem = gemAt(0);
                ASSERT_NE(gem, nullptr);
                order(0, to);
                ASSERT_EQ(ps().movingCount(), 1) << "the route should be free";
                const engine::Vec2 target = ps().getPostionByIndex(to);
                int frame = 0;
                bool travelledBefore = true, offCellBefore = true;
                while (ps().movingCount() > 0 && frame < 300) {
                    travelledBefore = gem->travelling();
                    offCellBefore = !(gem->position() == target);
                    frames(1);
                    ++frame;
                }
                ASSERT_EQ(ps().board.tableMaxtrix[to], 1) << "the turn did not go on";
                EXPECT_EQ(gem->position(), target)
                    << "frame " << frame << ": the turn went on with the gem still on its way";
                EXPECT_FALSE(gem->travelling()) << "frame " << frame << ": the view still travels";
                EXPECT_TRUE(travelledBefore)
                    << "frame " << frame << ": the view arrived a frame before its turn";
                if (speed.speed != MoveSpeed::instant) {
                    EXPECT_TRUE(offCellBefore)
                        << "frame " << frame << ": the gem sat on its cell before the turn";
                }
                const engine::Vec2 drawn = gem->imageGem->transform().position();
                const engine::Vec2 cell = ps().getSlotByIndex(to)->transform().position();
                EXPECT_NEAR(drawn.x, cell.x, 0.01f) << "drawn off its cell";
                EXPECT_NEAR(drawn.y, cell.y, 0.01f) << "drawn off its cell";
            }
        }
    }
}

}  // namespace
}  // namespace Zarnel::testing
