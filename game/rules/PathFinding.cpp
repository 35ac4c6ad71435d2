#include "game/rules/PathFinding.h"

namespace Zarnel {
namespace {

// The neighbour of (column, row) with the smallest label below 99, the first
// in neighbour order winning a tie; -1 when none qualifies.
int bestNeighbour(const PathLabels& labels, int column, int row) {
    int best = -1;
    int bestLabel = PATH_LABEL_BLOCKED;
    for (const Step step : directions) {
        const int x = column + step.x;
        const int y = row + step.y;
        if (!isOnBoard(x, y)) continue;
        const int next = indexOf(x, y);
        const int label = labels[next];
        if (label == PATH_LABEL_BLOCKED) continue;
        if (best == -1 || label < bestLabel) {
            best = next;
            bestLabel = label;
        }
    }
    return best;
}

}  // namespace

PathLabels labelsTowards(const Board& board, int to) {
    PathLabels labels{};
    for (int i = 0; i < TOTALSLOT; ++i) {
        if (board.tableMaxtrix[i] != CELL_EMPTY) labels[i] = PATH_LABEL_BLOCKED;
    }

    // A breadth-first wave from `to`: each front gets the next label. It gives the labels of
    // one sweep per front over the board (a cell gets w + 1 when a neighbour holds w), in one
    // pass instead of a pass per front.
    std::array<int, TOTALSLOT> queue{};
    int head = 0, tail = 0;
    const int toColumn = columnOf(to);
    const int toRow = rowOf(to);
    for (const Step step : directions) {
        const int x = toColumn + step.x;
        const int y = toRow + step.y;
        if (isOnBoard(x, y) && labels[indexOf(x, y)] == 0) {
            labels[indexOf(x, y)] = 1;
            queue[tail++] = indexOf(x, y);
        }
    }
    while (head < tail) {
        const int j = queue[head++];
        const int column = columnOf(j);
        const int row = rowOf(j);
        for (const Step step : directions) {
            const int x = column + step.x;
            const int y = row + step.y;
            if (!isOnBoard(x, y)) continue;
            const int next = indexOf(x, y);
            if (next == to || labels[next] != 0) continue;
            labels[next] = labels[j] + 1;
            queue[tail++] = next;
        }
    }

    for (int i = 0; i < TOTALSLOT; ++i) {
        if (i != to && labels[i] == 0) labels[i] = PATH_LABEL_BLOCKED;
    }
    return labels;
}

std::vector<int> reachableCells(const Board& board, int from) {
    std::vector<int> out;
    if (!isValidIndex(from)) return out;
    std::array<bool, TOTALSLOT> seen{};
    std::array<int, TOTALSLOT> queue{};
    int head = 0, tail = 0;
    seen[from] = true;
    queue[tail++] = from;
    while (head < tail) {
        const int cell = queue[head++];
        for (const Step step : directions) {
            const int x = columnOf(cell) + step.x;
            const int y = rowOf(cell) + step.y;
            if (!isOnBoard(x, y)) continue;
            const int next = indexOf(x, y);
            if (seen[next] || !board.checkEmpty(next)) continue;
            seen[next] = true;
            queue[tail++] = next;
        }
    }
    for (int i = 0; i < TOTALSLOT; ++i)
        if (seen[i] && i != from) out.push_back(i);
    return out;
}

bool findThePath(const Board& board, int from, int to, std::vector<int>& Path) {
    Path.clear();
    // Without an empty destination apart from the start the labels would have
    // no 0 to lead to, and the walk could go back and forth for ever.
    if (!isValidIndex(from) || !isValidIndex(to) || from == to || !board.checkEmpty(to)) {
        return false;
    }

    const PathLabels labels = labelsTowards(board, to);
    int column = columnOf(from);
    int row = rowOf(from);
    int next = bestNeighbour(labels, column, row);
    if (next == -1) return false;

    // Each step lowers the label by exactly one, so the first label is the
    // route's length less one.
    Path.reserve(static_cast<size_t>(labels[next]) + 1);
    for (;;) {
        Path.push_back(next);
        if (labels[next] == 0) return true;
        column = columnOf(next);
        row = rowOf(next);
        next = bestNeighbour(labels, column, row);
        if (next == -1) {
            Path.clear();
            return false;
        }
    }
}

}  // namespace Zarnel
