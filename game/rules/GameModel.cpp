/*
 * Plays the turns of the game on two arrays of codes, a parallel array of gem ids and a list of
 * small gems, noting changes as events. A public call that reports events empties the list first;
 * the private Now variants append to it, so a compound call such as completeMove leaves one
 * ordered list. The table is cleared and given its gems before the first move, and each turn then
 * goes through orderMove and completeMove. completeMove fills the undo record that undoLastMove
 * reads back.
 */
#include "game/rules/GameModel.h"

#include <algorithm>
#include <climits>

namespace Zarnel {

// The reference points into the vector, so it holds only until the next emit; callers fill one
// event before raising another.
TurnEvent& GameModel::emit(TurnEvent::Kind kind) {
    events_.push_back(TurnEvent{kind});
    return events_.back();
}

// Reseeds the model's own stream only; a source given at construction keeps its place. Board,
// score and undo record stay as they are, so a new game needs clearTable and setScoreTotal too.
void GameModel::beginGame(int mode, uint32_t seed) {
    seed_ = seed;
    ownRandom_.seed(seed);
    actions_.clear();
    initGamdeMode(mode);
}

void GameModel::continueGame(uint32_t seed, uint64_t randomState, std::vector<int> actions) {
    seed_ = seed;
    ownRandom_.seed(randomState);
    actions_ = std::move(actions);
}

void GameModel::initGamdeMode(int mode) {
    mode_ = mode;
    colours_ = gemRandomRangeForMode(mode, colours_);
}

void GameModel::clearTable() {
    begin();
    board_.clear();
    gemId_.fill(0);
    smalls_.clear();
    pending_.clear();
    undo_.reset(true, [this](const UndoGem& g) { emit(TurnEvent::Kind::Discarded).gem = g.gem; });
}

void GameModel::setCodes(const Board& board) {
    begin();
    board_ = board;
    gemId_.fill(0);
    smalls_.clear();
}

int GameModel::placeGem(int cell, int type) {
    begin();
    return placeGemNow(cell, type);
}

// Full-size and small gems take ids from one counter that starts at 1, which leaves 0 free to mean
// no gem and lets a small gem keep its id when it grows.
int GameModel::placeGemNow(int cell, int type) {
    board_.tableMaxtrix[cell] = type;
    const int id = nextGem_++;
    gemId_[cell] = id;
    TurnEvent& e = emit(TurnEvent::Kind::GemPlaced);
    e.gem = id;
    e.cell = cell;
    e.type = type;
    return id;
}

int GameModel::placeSmallGem(int cell, int type) {
    begin();
    return placeSmallGemNow(cell, type);
}

int GameModel::placeSmallGemNow(int cell, int type) {
    // The colour goes into the second array only, so a travelling gem can still take this cell;
    // GemPrepareGrow then looks for another.
    board_.tableMaxtrixTmp[cell] = type;
    const int id = nextGem_++;
    smalls_.push_back({id, cell, type});
    TurnEvent& e = emit(TurnEvent::Kind::Prepared);
    e.gem = id;
    e.cell = cell;
    e.type = type;
    return id;
}

void GameModel::random3Gem() {
    begin();
    for (int i = 0; i < 3; ++i) {
        const int cell = getAEmptyIndex();
        if (cell >= 0) placeGemNow(cell, randomGemType(colours_, *random_));
    }
}

bool GameModel::prepareAppearGem() {
    begin();
    return prepareAppearGemNow();
}

bool GameModel::prepareAppearGemNow() {
    int made = 0;
    for (int i = 0; i < 3; ++i) {
        const int cell = getAEmptyIndex();
        if (cell < 0) continue;
        placeSmallGemNow(cell, randomGemType(colours_, *random_));
        ++made;
    }
    if (made > 0) return true;
    gameOverBoard_ = board_.tableMaxtrix;
    gameOverScore_ = score_;
    emit(TurnEvent::Kind::GameOver);
    return false;
}

bool GameModel::checkEndGame() {
    begin();
    // Counted, not drawn: a resumed game must continue its stream where it stood.
    if (!isFull()) return false;
    gameOverBoard_ = board_.tableMaxtrix;
    gameOverScore_ = score_;
    emit(TurnEvent::Kind::GameOver);
    return true;
}

bool GameModel::orderMove(int from, int to, std::vector<int>* path) {
    begin();
    if (!isValidIndex(from) || !isValidIndex(to) || gemId_[from] == 0) return false;
    const int gem = gemId_[from];
    for (const PendingMove& m : pending_)
        if (m.gem == gem) return false;
    PendingMove move{gem, from, to, {}};
    if (!board_.checkEmpty(to) || !findThePath(board_, from, to, move.path)) return false;
    // The reservation makes a second order to this cell fail, so at most one pending move has a
    // given destination and completeMove can find it by `to` alone.
    board_.tableMaxtrix[to] = CELL_RESERVED;
    if (path) *path = move.path;
    pending_.push_back(std::move(move));
    return true;
}

bool GameModel::completeMove(int to) {
    begin();
    auto it = std::find_if(pending_.begin(), pending_.end(),
                           [to](const PendingMove& m) { return m.to == to; });
    if (it == pending_.end()) return false;
    PendingMove move = std::move(*it);
    pending_.erase(it);

    // The id is compared, not the colour: the cell may since have been emptied or filled by
    // another gem of the same colour.
    if (gemId_[move.from] != move.gem) {
        // A line of another move took the gem while it travelled.
        if (board_.tableMaxtrix[to] == CELL_RESERVED) board_.tableMaxtrix[to] = CELL_EMPTY;
        TurnEvent& e = emit(TurnEvent::Kind::MoveCancelled);
        e.gem = move.gem;
        e.cell = move.from;
        e.to = to;
        return false;
    }

    // Only one move can be undone, so the previous record goes before the new one is filled.
    // Colour and score are noted ahead of moveGemInLogic and the scoring, which overwrite them.
    undo_.reset(true, [this](const UndoGem& g) { emit(TurnEvent::Kind::Discarded).gem = g.gem; });
    undo_.LastGemMove = move.gem;
    undo_.LastGemType = board_.tableMaxtrix[move.from];
    undo_.indexFrom = move.from;
    undo_.indexTo = to;
    undo_.pathMove = std::move(move.path);
    undo_.undoable = true;
    undo_.scoreTotal = score_;

    // With 81 cells, a move from 10 to 20 is stored as 10 * 81 + 20 = 830. Cancelled moves have
    // returned by now and are not recorded.
    actions_.push_back(move.from * TOTALSLOT + to);
    moveGemInLogic(move.from, to);
    TurnEvent& moved = emit(TurnEvent::Kind::Moved);
    moved.gem = move.gem;
    moved.cell = move.from;
    moved.to = to;

    // A line through the destination spares the player the growth: the waiting small gems stay for
    // the next move. Otherwise growth comes before preparation, as GemPrepareGrow empties the list
    // that the next small gems go into.
    if (checkAnHangNow(to)) {
        undo_.isAnHangWhenMove = true;
    } else {
        GemPrepareGrow();
        prepareAppearGemNow();
        // checkAnHang refills found_, so the grown cells are walked from a list of their own.
        for (size_t i = 0; i < listNeedToCheck_.size(); ++i) checkAnHangNow(listNeedToCheck_[i]);
        listNeedToCheck_.clear();
    }
    return true;
}

bool GameModel::playMove(int from, int to) {
    return orderMove(from, to) && completeMove(to);
}

void GameModel::moveGemInLogic(int from, int to) {
    board_.tableMaxtrix[to] = board_.tableMaxtrix[from];
    board_.tableMaxtrix[from] = CELL_EMPTY;
    gemId_[to] = gemId_[from];
    gemId_[from] = 0;
}

void GameModel::GemPrepareGrow() {
    listNeedToCheck_.clear();
    for (const SmallGem& small : smalls_) {
        board_.tableMaxtrixTmp[small.cell] = 0;
        TurnEvent& e = emit(TurnEvent::Kind::Grown);
        e.gem = small.gem;
        e.cell = small.cell;
        e.type = small.type;
        int cell = small.cell;
        if (!board_.checkEmpty(cell)) cell = getAEmptyIndex();
        if (cell >= 0) {
            board_.tableMaxtrix[cell] = small.type;
            gemId_[cell] = small.gem;
            listNeedToCheck_.push_back(cell);
        }
        events_.back().to = cell;
        // A gem with no cell left stays where it grew, off the board.
        undo_.listJustGrow.push_back({small.gem, cell >= 0 ? cell : small.cell, small.type});
    }
    smalls_.clear();
}

bool GameModel::checkAnHang(int index) {
    begin();
    return checkAnHangNow(index);
}

bool GameModel::checkAnHangNow(int index) {
    if (!Zarnel::checkAnHang(board_, index, found_, runs_)) return false;
    int points = 0;
    int k = 0;
    for (const int cell : found_) {
        const int type = board_.tableMaxtrix[cell];
        board_.tableMaxtrix[cell] = CELL_EMPTY;
        const int gem = gemId_[cell];
        // A cell listed twice (on two lines) lost its gem the first time.
        if (gem == 0) continue;
        gemId_[cell] = 0;
        // k counts the gems really removed, so a cell shared by two lines neither scores twice nor
        // shifts the points of the gems after it.
        points += gemPoints(k);
        ++k;
        TurnEvent& e = emit(TurnEvent::Kind::Removed);
        e.gem = gem;
        e.cell = cell;
        e.to = index;
        e.type = type;
        e.ring = ringOf(cell, index);
        // Removals pile up over the calls of one turn, so undo also brings back the gems of lines
        // the grown gems made.
        undo_.listJustAnHang.push_back({gem, cell, type});
    }

    // The score stops at the largest int instead of wrapping round.
    const int newScore = score_ > INT_MAX - points ? INT_MAX : score_ + points;
    const ScoreSteps steps = scoreSteps(score_, newScore);
    TurnEvent& scored = emit(TurnEvent::Kind::ScoreChanged);
    scored.oldScore = score_;
    scored.newScore = newScore;
    scored.undoBonus = steps.releaseUndoBonus;
    scored.leaderboardMarker = steps.showLeaderboardMarker;
    scored.lines = static_cast<int>(runs_.size());
    scored.longestLine = *std::max_element(runs_.begin(), runs_.end());
    score_ = newScore;

    if (!unlockKeyFor(score_, mode_).empty()) emit(TurnEvent::Kind::Unlocked).type = mode_ + 1;
    return true;
}

bool GameModel::undoLastMove() {
    begin();
    if (!undo_.undoable) return false;
    undo_.undoable = false;
    // The undo is logged as an action of its own and the random stream is not wound back, so a
    // repeated move can bring other small gems, and a replay has to repeat the undo as well.
    actions_.push_back(UNDO_ACTION);
    emit(TurnEvent::Kind::UndoStarted);

    // The small gems prepared after the move go (a move that made a line prepared none).
    if (!smalls_.empty() && !undo_.isAnHangWhenMove) {
        for (const SmallGem& small : smalls_) {
            board_.tableMaxtrixTmp[small.cell] = 0;
            TurnEvent& e = emit(TurnEvent::Kind::SmallTakenBack);
            e.gem = small.gem;
            e.cell = small.cell;
        }
        smalls_.clear();
    }

    // Restoring comes before shrinking and moving back. A grown gem that completed a line is in
    // both lists: it returns full-size here and is then shrunk; in the reverse order it would stay
    // full-size on the board.
    for (const UndoGem& g : undo_.listJustAnHang) {
        board_.tableMaxtrix[g.cell] = g.type;
        gemId_[g.cell] = g.gem;
        TurnEvent& e = emit(TurnEvent::Kind::Restored);
        e.gem = g.gem;
        e.cell = g.cell;
        e.type = g.type;
    }

    for (const UndoGem& g : undo_.listJustGrow) {
        board_.tableMaxtrix[g.cell] = CELL_EMPTY;
        board_.tableMaxtrixTmp[g.cell] = g.type;
        if (gemId_[g.cell] == g.gem) gemId_[g.cell] = 0;
        smalls_.push_back({g.gem, g.cell, g.type});
        TurnEvent& e = emit(TurnEvent::Kind::Shrunk);
        e.gem = g.gem;
        e.cell = g.cell;
        e.type = g.type;
    }

    undonePath_ = undo_.pathMove;
    if (undo_.LastGemMove != 0) {
        board_.tableMaxtrix[undo_.indexFrom] = undo_.LastGemType;
        board_.tableMaxtrix[undo_.indexTo] = CELL_EMPTY;
        gemId_[undo_.indexTo] = 0;
        gemId_[undo_.indexFrom] = undo_.LastGemMove;
        TurnEvent& e = emit(TurnEvent::Kind::MovedBack);
        e.gem = undo_.LastGemMove;
        e.cell = undo_.indexFrom;
        e.to = undo_.indexTo;
        e.type = undo_.LastGemType;
    }

    TurnEvent& scored = emit(TurnEvent::Kind::ScoreChanged);
    scored.oldScore = score_;
    scored.newScore = undo_.scoreTotal;
    score_ = undo_.scoreTotal;
    // The removed gems are on the board again, so the record is dropped without Discarded events.
    undo_.reset(false);
    emit(TurnEvent::Kind::UndoEnded);
    return true;
}

SaveRecordData GameModel::saveData() const {
    SaveRecordData data;
    // Ids, seed, stream position and actions are not put into this record; randomState() and
    // gameActions() give the last two. A cell reserved by a move under way is copied with its
    // reservation code.
    data.tableMaxtrix = board_.tableMaxtrix;
    data.smallGems.reserve(smalls_.size());
    for (const SmallGem& small : smalls_) data.smallGems.push_back({small.cell, small.type});
    data.scoreTotal = score_;
    data.curGameMode = mode_;
    return data;
}

}  // namespace Zarnel
