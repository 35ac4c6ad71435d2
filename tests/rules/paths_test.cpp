/*
 * Checks the shortest-route search for a gem's move and the set of cells a gem can reach.
 * Hand-drawn boards come first: letters in a picture name the cells, and the expected route is
 * spelled with the same letters. Random boards follow, where a separate breadth-first search run
 * backwards from the destination supplies the distances that the route's length and each of its
 * steps are held to. The reachable cells are then compared with the answers of the route search
 * itself, so that last test relies on the earlier ones for the search being right.
 */
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "game/rules/PathFinding.h"
#include "game/rules/RandomSource.h"
#include "tests/rules/board_picture.h"

namespace Zarnel {
namespace {

using testing::boardFromPicture;
using testing::cellNamed;

// A route written as cells of the picture, e.g. "ABT"; empty means no route.
struct PathCase {
    const char* name;
    const char* picture;
    // The start is left out and the destination comes last. A '?' stands for the cell to the right
    // of the one before it, used where the route crosses a small gem instead of a lettered cell.
    const char* route;
};

// In the first tie case S is cell 40 and T is cell 30, so going through 39 or through 31 takes two
// steps either way; A marks 39, the left neighbour, as the one that must win.
const PathCase kPathCases[] = {
    {"destination next to the start",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "....ST...\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     "T"},
    {"straight free run lists every cell",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "SABCDEFGT\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     "ABCDEFGT"},
    {"tie: left beats up",
     ".........\n"
     ".........\n"
     ".........\n"
     "...T.....\n"
     "...AS....\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     "AT"},
    {"tie: right beats up",
     ".........\n"
     ".........\n"
     ".........\n"
     ".....T...\n"
     "....SA...\n"
     ".........\n"
     ".........\n"
     ".........\n"
     ".........",
     "AT"},
    {"tie: left beats down",
     ".........\n"
     ".........\n"
     ".........\n"
     ".........\n"
     "...AS....\n"
     "...T.....\n"
     ".........\n"
     ".........\n"
     ".........",
     "AT"},
    {"destination walled in",
     ".........\n"
     ".........\n"
     ".........\n"
     "....x....\n"
     "...xTx...\n"
     "....x....\n"
     ".........\n"
     ".S.......\n"
     ".........",
     ""},
    {"start walled in",
     ".........\n"
     ".........\n"
     ".........\n"
     "....x....\n"
     "...xSx...\n"
     "....x....\n"
     ".........\n"
     ".T.......\n"
     ".........",
     ""},
    {"small gem on the only route does not block",
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "SAsBTxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx",
     "A?BT"},
    {"reserved cell on the only route blocks",
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "S.r.Txxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx\n"
     "xxxxxxxxx",
     ""},
};

// Turns a route string into cell indices by looking each letter up in the picture. For "A?BT" on
// the row "SAsBTxxxx" this gives 37, 38, 39, 40. An empty string gives an empty list, which the
// callers read as no route.
std::vector<int> routeOf(const char* picture, const char* route) {
    std::vector<int> cells;
    const std::string_view pic(picture);
    for (const char* c = route; *c; ++c) {
        // A '?' cannot come first in a route, because it is worked out from the cell already in
        // the list.
        if (*c == '?') {
            // the small gem's cell: the one after the previous cell, to the right
            cells.push_back(cells.back() + 1);
        } else {
            cells.push_back(cellNamed(pic, *c));
        }
    }
    return cells;
}

TEST(FindThePath, RoutesFollowTheNeighbourOrder) {
    for (const PathCase& c : kPathCases) {
        SCOPED_TRACE(c.name);
        const Board board = boardFromPicture(c.picture);
        const int from = cellNamed(c.picture, 'S');
        const int to = cellNamed(c.picture, 'T');
        // The list starts with a stale cell, so a search that appends to it, or leaves it alone
        // when there is no route, fails the comparison below.
        std::vector<int> path = {42};
        const bool found = findThePath(board, from, to, path);
        const std::vector<int> expected = routeOf(c.picture, c.route);
        EXPECT_EQ(found, !expected.empty());
        EXPECT_EQ(path, expected);
    }
}

// Left of the start is free too, but it leads away from the destination, so only up and down tie
// here.
TEST(FindThePath, UpBeatsDownRoundAWall) {
    // The wall right of the start leaves two four-step routes, above and below it.
    const char* picture =
        ".........\n"
        ".........\n"
        ".........\n"
        "..ABC....\n"
        "..SxT....\n"
        "..DEF....\n"
        ".........\n"
        ".........\n"
        ".........";
    const Board board = boardFromPicture(picture);
    std::vector<int> path;
    ASSERT_TRUE(findThePath(board, cellNamed(picture, 'S'), cellNamed(picture, 'T'), path));
    EXPECT_EQ(path, routeOf(picture, "ABCT"));
}

TEST(FindThePath, RefusesADestinationThatIsNotFree) {
    const char* picture =
        ".........\n"
        ".........\n"
        ".........\n"
        ".........\n"
        "....Sx...\n"
        ".........\n"
        ".........\n"
        ".........\n"
        ".........";
    Board board = boardFromPicture(picture);
    const int from = cellNamed(picture, 'S');
    std::vector<int> path;
    EXPECT_FALSE(findThePath(board, from, from + 1, path)) << "a gem stands on the destination";
    EXPECT_FALSE(findThePath(board, from, from, path)) << "the destination is the start";
    // Cell 49, just below the start, was free until now, so the reservation alone must cause the
    // refusal.
    board.tableMaxtrix[from + 9] = CELL_RESERVED;
    EXPECT_FALSE(findThePath(board, from, from + 9, path)) << "the destination is reserved";
    EXPECT_TRUE(path.empty());
}

// Step counts to `to` by a plain breadth-first search, -1 where unreachable.
std::array<int, TOTALSLOT> distancesTo(const Board& board, int to) {
    // The distance doubles as the visited mark: -1 means not reached yet, and a cell is queued
    // only once, at its shortest distance.
    std::array<int, TOTALSLOT> dist;
    dist.fill(-1);
    std::deque<int> queue{to};
    dist[to] = 0;
    while (!queue.empty()) {
        const int cell = queue.front();
        queue.pop_front();
        for (const Step step : directions) {
            const int x = columnOf(cell) + step.x;
            const int y = rowOf(cell) + step.y;
            if (!isOnBoard(x, y)) continue;
            const int next = indexOf(x, y);
            // Only the full-size table blocks, so small gems are walked over. The start holds a
            // gem and therefore keeps -1, which is why callers derive its distance from its
            // neighbours.
            if (dist[next] != -1 || board.tableMaxtrix[next] != CELL_EMPTY) continue;
            dist[next] = dist[cell] + 1;
            queue.push_back(next);
        }
    }
    return dist;
}

// A board of gems at a density drawn from 20 % up to `maxDensity` %, with a
// few reserved cells and small gems: emptier and fuller boards than a game has.
Board randomBoard(SeededRandom& random, int maxDensity) {
    Board board;
    const int density = random.range(20, maxDensity);
    for (int i = 0; i < TOTALSLOT; ++i) {
        // One draw decides the cell, so it gets at most one kind of content. With a density of 40,
        // draws 0 to 39 give a gem, 40 to 42 a reserved cell, 43 to 54 a small gem, and the rest
        // leave it free.
        const int draw = random.range(0, 100);
        if (draw < density)
            board.tableMaxtrix[i] = random.range(1, 8);
        else if (draw < density + 3)
            board.tableMaxtrix[i] = CELL_RESERVED;
        else if (draw < density + 15)
            board.tableMaxtrixTmp[i] = random.range(1, 8);
    }
    return board;
}

// The order in which ties are broken, written out independently of the code under test.
constexpr Step kTieOrder[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};

TEST(FindThePath, AgreesWithABreadthFirstSearchOnRandomBoards) {
    SeededRandom random(20260101);
    int routes = 0;
    for (int round = 0; round < 400; ++round) {
        Board board = randomBoard(random, 70);
        const int from = random.range(0, TOTALSLOT);
        // A gem on the start keeps the backward search from passing through it.
        board.tableMaxtrix[from] = 3;
        int to = random.range(0, TOTALSLOT);
        if (to == from) continue;
        // Freeing the destination leaves blocked surroundings as the only reason for a missing
        // route.
        board.tableMaxtrix[to] = CELL_EMPTY;

        const auto dist = distancesTo(board, to);
        int best = -1;  // the start's own distance: one more than its nearest neighbour's
        for (const Step step : directions) {
            const int x = columnOf(from) + step.x, y = rowOf(from) + step.y;
            if (isOnBoard(x, y) && dist[indexOf(x, y)] >= 0 &&
                (best == -1 || dist[indexOf(x, y)] + 1 < best))
                best = dist[indexOf(x, y)] + 1;
        }

        std::vector<int> path;
        const bool found = findThePath(board, from, to, path);
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_EQ(found, best != -1);
        if (!found) {
            EXPECT_TRUE(path.empty());
            continue;
        }
        ++routes;
        ASSERT_EQ(static_cast<int>(path.size()), best) << "the route is not a shortest one";
        EXPECT_EQ(path.back(), to);
        // Every step goes to the first neighbour, in the order left, right, up,
        // down, that lies one step nearer.
        int cell = from;
        for (const int next : path) {
            int expected = -1;
            for (const Step step : kTieOrder) {
                const int x = columnOf(cell) + step.x, y = rowOf(cell) + step.y;
                if (!isOnBoard(x, y)) continue;
                const int n = indexOf(x, y);
                // The start has no distance of its own, so its first step must land on best - 1;
                // after that each step lowers the distance by one. With best at 4 the cells
                // visited have distances 3, 2, 1, 0. The length check above ends the walk at 0, so
                // -1 is never looked for.
                const int want = cell == from ? best - 1 : dist[cell] - 1;
                if (dist[n] == want) {
                    expected = n;
                    break;
                }
            }
            ASSERT_EQ(next, expected) << "a tie was broken in the wrong order at cell " << cell;
            cell = next;
        }
    }
    // Rounds without a route skip the step checks, so this keeps the test from passing with hardly
    // any route examined.
    EXPECT_GT(routes, 100) << "too few boards had a route to be a useful check";
}

TEST(ReachableCells, AreExactlyTheCellsARouteLeadsToOnRandomBoards) {
    SeededRandom random(20260202);
    for (int round = 0; round < 200; ++round) {
        Board board = randomBoard(random, 75);
        const int from = random.range(0, TOTALSLOT);
        board.tableMaxtrix[from] = 3;
        std::vector<int> routed, path;
        // Trying destinations in rising order makes the list ascending, and the comparison below
        // demands that same order from the reachable cells. The start and occupied cells are tried
        // as well and must be missing from both lists.
        for (int to = 0; to < TOTALSLOT; ++to)
            if (findThePath(board, from, to, path)) routed.push_back(to);
        SCOPED_TRACE("round " + std::to_string(round));
        EXPECT_EQ(reachableCells(board, from), routed)
            << "the marked cells must be the cells a press can send the gem to";
    }
}

}  // namespace
}  // namespace Zarnel
