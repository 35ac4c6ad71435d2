#pragma once
// The route of a picked gem: a shortest walk over orthogonally adjacent empty
// cells. A wave labels every reachable cell with its step count to the
// destination; the walk from the start then always steps to the neighbour with
// the smallest label, the first in neighbour order (left, right, up, down)
// winning a tie, so the same board always gives the same route.
#include <vector>

#include "game/rules/Board.h"

namespace Zarnel {

// Work labels: 0 the destination, k the steps from that cell to it, 99 blocked
// or unreachable.
constexpr int PATH_LABEL_BLOCKED = 99;
using PathLabels = std::array<int, TOTALSLOT>;

// Only cells whose `tableMaxtrix` code is 0 can be crossed: small gems do not
// block, while every full-size gem (the moving gem's own start cell too) and
// every reserved cell does. On success `Path` holds the board indices the gem
// passes, without `from` and ending with `to`; its size is the number of
// steps. On failure `Path` is empty. `to` must be empty and differ from
// `from`; otherwise there is no route. The board is only read.
bool findThePath(const Board& board, int from, int to, std::vector<int>& Path);

// Every cell a gem on `from` can travel to, ascending: the empty cells
// connected to one of its empty neighbours (one flood fill). findThePath finds
// a route to exactly these cells.
std::vector<int> reachableCells(const Board& board, int from);

// The labels of the wave from `to`, as the walk sees them (exposed for tests).
PathLabels labelsTowards(const Board& board, int to);

}  // namespace Zarnel
