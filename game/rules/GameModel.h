#pragma once
// The rules of the game on plain data: the board, the gems' identities, the
// next turn's small gems, the score, moves under way, the record of the last
// move and the end of the game. Every call that changes the game lists what
// it did in events(), in order, for a front end to play; the play scene shows
// them, the bot only reads the board.
//
// A move is ordered (its destination reserved with code 100) and completed
// later, when the gem has arrived; several may be under way at once. A gem
// that a line of another move takes while it travels cancels its own move,
// which then only frees its reservation when it completes.
//
// Random numbers come from the model's own stream, started by each game's
// seed (beginGame) and advanced only by the rules, in this order: a random
// free cell is one draw, a new colour one draw; preparing the next turn draws
// a cell then a colour, three times; a grown gem whose cell was taken draws
// its new cell. Nothing outside the rules draws from it, so a game is a
// function of its seed, its mode and the player's actions. (A source given at
// construction replaces the stream, for the bot and the tests.)
//
// The model also keeps the game's action list: every completed move and
// every undo, in order, as the game log records them (gameActions()).
#include <cstdint>
#include <string>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/LineDetection.h"
#include "game/rules/PathFinding.h"
#include "game/rules/RandomSource.h"
#include "game/rules/SaveRecord.h"
#include "game/rules/TurnEvent.h"
#include "game/rules/TutorialBoards.h"
#include "game/rules/UndoClass.h"

namespace Zarnel {

class GameModel {
public:
    struct SmallGem {
        int gem;   // id
        int cell;  // board index
        int type;  // colour
    };
    struct PendingMove {
        int gem;
        int from;
        int to;
        std::vector<int> path;  // cells without `from`, ending at `to`
    };

    GameModel() : random_(&ownRandom_) {}
    explicit GameModel(RandomSource& random) : random_(&random) {}
    GameModel(const GameModel&) = delete;
    GameModel& operator=(const GameModel&) = delete;

    // A new game's stream: the model's own stream starts from `seed`, the
    // action list is emptied and the mode is set (initGamdeMode).
    void beginGame(int mode, uint32_t seed);
    uint32_t gameSeed() const { return seed_; }
    // Where the own stream stands, to store with the running game and to continue it later.
    uint64_t randomState() const { return ownRandom_.state(); }
    void continueGame(uint32_t seed, uint64_t randomState, std::vector<int> actions);
    // Completed moves as from * 81 + to, undos as -1, in the order they were made.
    const std::vector<int>& gameActions() const { return actions_; }
    static constexpr int UNDO_ACTION = -1;

    const Board& board() const { return board_; }
    // The id of the full-size gem on a cell, 0 when none.
    int gemAt(int cell) const { return gemId_[cell]; }
    const std::vector<SmallGem>& smallGems() const { return smalls_; }
    const std::vector<PendingMove>& pendingMoves() const { return pending_; }
    const UndoClass& undoClass() const { return undo_; }
    // The path the last undo sent the moved gem back along (its cells from
    // the destination to the start are this list reversed, then the start).
    const std::vector<int>& undonePath() const { return undonePath_; }
    // What the last changing call did.
    const std::vector<TurnEvent>& events() const { return events_; }

    int scoreTotal() const { return score_; }
    // Sets the score without reward (new game, load, a front end's own count).
    void setScoreTotal(int value) { score_ = value; }
    int curGameMode() const { return mode_; }
    int gemRandomRange() const { return colours_; }
    // The mode of the game and its colours (mode + 4; a mode outside 0..3
    // keeps the colours and unlocks nothing).
    void initGamdeMode(int mode);

    // The board as at the last game over: after growth, before the grown gems' lines.
    const BoardCodes& gameOverBoard() const { return gameOverBoard_; }
    int gameOverScore() const { return gameOverScore_; }

    // Setting a game up.
    // An empty board: no gems, no small gems, no move under way, an empty
    // record (its removed gems are Discarded).
    void clearTable();
    // The codes of a stored game (both arrays), with no gem behind them yet;
    // placeGem and placeSmallGem then give the codes their gems.
    void setCodes(const Board& board);
    // A full-size gem on `cell`; returns its id.
    int placeGem(int cell, int type);
    // A small gem on `cell` for the next turn; returns its id. More than three
    // are accepted (a stored game may hold them).
    int placeSmallGem(int cell, int type);
    // Three full-size gems of random colours on random free cells.
    void random3Gem();
    // Prepares the next turn's three small gems; false (and GameOver) when no
    // cell was free for any of them.
    bool prepareAppearGem();
    // GameOver and true when no cell is free. It draws nothing.
    bool checkEndGame();
    // A random free cell (one draw), or -1 without a draw when none is left.
    int getAEmptyIndex() { return board_.getAEmptyIndex(false, *random_); }

    // The turn.
    // Orders the gem on `from` to the empty cell `to`: false when there is no
    // gem, it is already under way, `to` is not empty or cannot be reached.
    // Otherwise `to` is reserved and `path` is the route.
    bool orderMove(int from, int to, std::vector<int>* path = nullptr);
    // The gem of the move to `to` has arrived: the move is recorded for undo,
    // the lines through `to` are removed, else the small gems grow, the next
    // ones are prepared and the grown gems' lines are removed. False when the
    // move was cancelled (or none goes to `to`).
    bool completeMove(int to);
    // orderMove and completeMove at once.
    bool playMove(int from, int to);
    // Removes the lines through `index`, scores and unlocks; false when none.
    bool checkAnHang(int index);

    // Takes the last move back; false when nothing is undoable.
    bool undoLastMove();

    // No free cell is left: the game is over.
    bool isFull() const { return board_.freeCells().count == 0; }
    // The record of the running game (the writer adds the time and date).
    SaveRecordData saveData() const;

private:
    void begin() { events_.clear(); }
    TurnEvent& emit(TurnEvent::Kind kind);
    int placeGemNow(int cell, int type);
    int placeSmallGemNow(int cell, int type);
    void moveGemInLogic(int from, int to);
    void GemPrepareGrow();
    bool prepareAppearGemNow();
    bool checkAnHangNow(int index);

    SeededRandom ownRandom_;
    RandomSource* random_;
    uint32_t seed_ = 0;
    std::vector<int> actions_;
    Board board_;
    std::array<int, TOTALSLOT> gemId_{};
    std::vector<SmallGem> smalls_;
    std::vector<PendingMove> pending_;
    UndoClass undo_;
    std::vector<int> undonePath_;
    std::vector<int> listNeedToCheck_;
    std::vector<int> found_;
    std::vector<int> runs_;
    std::vector<TurnEvent> events_;
    BoardCodes gameOverBoard_{};
    int gameOverScore_ = 0;
    int score_ = 0;
    int mode_ = 1;
    int colours_ = 8;
    int nextGem_ = 1;
};

}  // namespace Zarnel
