#pragma once
// The controller of the play scene: it plays the rules model's turns as views,
// clips, sounds and delays. It keeps the gem views of the model's gems, turns
// presses into moves, shows the score, stores the running game after every
// action and resumes it at start. The views report presses to it (onClickGem,
// onClickSlot); everyone else reaches it through `instance`.
//
// The implementation is split by concern: PlayScene.cpp (life, new game,
// buttons, score and undo count), PlayScene_Turn.cpp (picking, moves, growth),
// PlayScene_Events.cpp (playing the model's events), PlayScene_Lines.cpp (line
// removal), PlayScene_Layout.cpp (screen fitting and cells), PlayScene_Save.cpp
// (the stored record), PlayScene_Undo.cpp (taking the last move back, Ctrl+Z),
// PlayScene_Tutorial.cpp (the guided first game).
#include <climits>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/gfx/Color.h"
#include "engine/platform/Events.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Tweener.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/board_view/BoardViewHost.h"
#include "game/core/BoardLayout.h"
#include "game/rules/GameLog.h"
#include "game/rules/GameModel.h"
#include "game/shell/GameSession.h"
#include "game/shell/InstanceSlot.h"

namespace Zarnel {

class GemControl;
class UI_LeaderBoard;
class UI_InputName;
class UI_Languages;
class SlotControl;

// A template of the scene: makes one object (with its components wired) under
// the parent, sized for the board's layout.
using ObjectTemplate =
    std::function<engine::GameObject&(engine::GameObject& parent, const BoardLayout& layout)>;

// The board's views and the menus reach it through BoardViewHost and GameSession.
class PlayScene : public engine::Component, public BoardViewHost, public GameSession {
    // The rules of the running game, with the only random stream that decides its boards;
    // declared first, the board and the record refer to it.
    GameModel model_;

public:
    const char* typeName() const override { return "PlayScene"; }

    static constexpr int NUMCOL = Zarnel::NUMCOL;
    static constexpr int NUMROW = Zarnel::NUMROW;
    static constexpr int TOTALSLOT = Zarnel::TOTALSLOT;
    static constexpr const char* KEY_PLAYED = "uVarrHandsome";
    static constexpr const char* KEY_SAVE_DEFAULT = "slot0";

    // The one controller, set on creation and cleared when it goes.
    static inline InstanceSlot<PlayScene> instance;
    // Set by what builds the scene anew while the game runs (a change of theme or of the
    // screen's shape): the next start resumes the stored game as always but is no new session
    // (no StartGame event), and a game found over as it resumes shows its game-over card
    // without being recorded again (the leaderboards, the best games, the service).
    static inline bool rebuilding = false;

    PlayScene();

    // The board (codes of the full-size and the small gems) and the record of
    // the last move, as the rules model holds them.
    const Board& board = model_.board();
    const UndoClass& undoClass = model_.undoClass();
    // The gem views: full-size gems by board index, the small gems, the picked gem.
    std::map<int, engine::Ref<GemControl>> GemDic;
    std::vector<engine::Ref<GemControl>> listGemSmall;
    engine::Ref<GemControl> curGemPick;
    int curGameMode = 1;
    int gemRandomRange = 8;
    engine::Color color1, color2, color3, color4, color5, color6, color7, color8;
    bool isPlayingTutorial = false;

    // Tuning.
    float gemMoveDurationOneTile = 0.1f;
    float gemMoveDurationEnd = 0.5f;

    // Scene references.
    engine::Text* txtScore = nullptr;
    engine::Text* txtScoreBest = nullptr;
    engine::Text* txtGameMode = nullptr;
    engine::Text* txt_undo = nullptr;
    engine::Button* btnUndo = nullptr;
    engine::TweenRotation* tweenRotation_Undo = nullptr;
    engine::GameObject* topContainer = nullptr;
    engine::GameObject* btnMoreInfo = nullptr;
    engine::GameObject* go_tableContainer = nullptr;
    engine::GameObject* go_gemContainer = nullptr;
    ObjectTemplate pf_slot;
    ObjectTemplate pf_gem;
    engine::RectTransform* r_Glow = nullptr;
    engine::Animation* r_GlowAnim = nullptr;
    engine::GameObject* tutorialHand = nullptr;
    engine::GameObject* preventClick = nullptr;
    // The guided game's words: a card beside the hand (over cells the move leaves alone) with
    // one caption per step and a control that skips the rest of the guide.
    engine::GameObject* tutorialCard = nullptr;
    engine::Text* txtTutorial = nullptr;
    engine::Button* btn_menu = nullptr;
    engine::GameObject* anim_menu = nullptr;
    engine::GameObject* noti_btn_leadboard = nullptr;
    UI_LeaderBoard* leaderboard = nullptr;
    UI_InputName* ui_inputName = nullptr;
    UI_Languages* ui_languages = nullptr;

    // Score.
    int scoreTotal() const { return scoreTotal_; }
    void setScoreTotal(int value);
    int scoreBest() const { return scoreBest_; }
    int shownScore() const { return curscoreTotal_; }
    // The mode's best when the running game began, carried over a rebuild of the scene (the
    // stored best may be this game's own by then).
    int bestAtStart() const { return bestAtStart_; }
    void keepBestAtStart(int best) { bestAtStart_ = best; }

    // Remaining undos of the current mode, stored per mode on every change.
    int undoCount() const { return undoCount_; }

    // Lifecycle.
    void awake() override;
    void start() override;
    void update() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void newGame();
    // Today's daily game: mode 2 (normal), the seed of today's UTC date, counted apart.
    void newDailyGame();
    // The date of the running daily game, "" for any other game.
    const std::string& dailyDate() const { return logDaily_; }
    // Replays: a logged game shown on the board move by move, the board closed to presses,
    // nothing stored or counted. The running game stays as it was stored and comes back when
    // the replay is left (stopReplay, a new game or a load).
    // Begins at the log's first board; false (and nothing changes) when the log is refused.
    bool startReplay(const GameLog& log);
    // Leaves the replay; the stored game comes back.
    void stopReplay();
    bool replaying() const { return replaying_; }
    // Starts the next action (a move's travel, an undo); false when none is left or the rules
    // refuse it (the replay then stays where it is).
    bool replayStep();
    // A move or an undo of the replay is still on its way.
    bool replayBusy() const;
    size_t replayNext() const { return replayNext_; }
    size_t replayLength() const { return replayLog_.actions.size(); }
    // Travel times are divided by this during a replay (the viewer's "faster").
    float replaySpeed = 1;

    // The log of the running game from its first board: mode, seed and every completed move
    // and undo. A game resumed from a record stored without its log has none (hasGameLog false).
    bool hasGameLog() const { return hasLog_; }
    GameLog gameLog() const;
    bool saveGame(const std::string& key) override { return save(key); }
    bool loadGame(const std::string& key) override { return load(key); }
    // False when the key is missing or the record is malformed; the running
    // game is kept then, and a malformed record is kept aside.
    bool load(const std::string& key);

    // Buttons of the play screen.
    void OnClick_Menu();
    void OnClick_LeaderBoard();
    // The undo button: takes the last move back while undos remain (the banner
    // "des_undo" says when none is left); sends the Undo event on every press.
    void onClickUndo();
    // The tutorial's hand: the guided move goes on.
    void OnClick_HandTutorial() { isWaitHandTutorialClick = true; }
    // True while the tutorial's hand waits for its tap (a tap before that is not taken).
    bool handWaits() const {
        return tutorialHand && tutorialHand->activeInHierarchy() && !isWaitHandTutorialClick;
    }
    // The buzzes of a phone, in milliseconds: a pick, a line, a refused move.
    static constexpr int BUZZ_PICK = 12, BUZZ_LINE = 40, BUZZ_ERROR = 70;
    // The guide's skip control: the hand, the blocker and the words go; the game goes on.
    void OnClick_SkipTutorial();

    // Board queries.
    bool checkEmpty(int index) const { return board.checkEmpty(index); }
    bool checkEmptyOnMaxtrixTemp(int index) const { return board.checkEmptyOnMaxtrixTemp(index); }
    int getAEmptyIndex(bool /*forPrepare*/) { return model_.getAEmptyIndex(); }
    SlotControl* getSlotByIndex(int index) const;
    // The display name of a mode in the current language, "" outside 0..3.
    static std::string getNameModeGame(int mode);
    std::string GetGameType(int i) const { return Zarnel::GetGameType(i, curGameMode); }
    // Looks for lines through a cell and plays their removal.
    bool checkAnHang(int index);

    // The presses the board's views report.
    void onClickGem(GemControl* gemControl) override;
    void onClickSlot(SlotControl* slotControl) override;
    // Picks a gem (glow, clip, sound, reachable marks), letting go of the one picked before;
    // a completed press on a gem comes here, and so does a gem back from an undo's return trip
    // (whose undo announcement already said the pick: `announce` false).
    void pickGem(GemControl* gemControl, bool announce = true);
    // Gems on their way to a cell; presses on them wait until they arrive.
    int movingCount() const { return static_cast<int>(movingGems_.size()); }
    // The cells marked as reachable for the picked gem, ascending; empty when
    // no gem is picked or the marks are switched off. Made by one flood fill
    // when the gem is picked, and again whenever the board changes while it is.
    const std::vector<int>& reachableShown() const { return reachable_; }
    // Something lies over the board (the menu layer, a dialog, the game-over
    // screen, the leaderboard, the name panel or the language picker), so the
    // board and its buttons cannot be played.
    bool boardCovered() const;

    // The fitting of the board to the screen, made on creation.
    const BoardLayout& boardLayout() const { return layout_; }
    engine::Vec2 getPostionByIndex(int index) const { return layout_.getPostionByIndex(index); }

    // The guided first game: whether its move is under way, and its start board
    // for a mode (81 codes of tableMaxtrix).
    bool tutorialRunning() const { return tutorialRoutine_ != 0; }
    // Where the guided move is: 0 not under way (or its gem already sent), 1 the hand shows the
    // gem to pick, 2 the gem is picked and the hand shows where it goes. A scene built anew
    // while it runs resumes it at that step (the gem picked again first, for step 2).
    int tutorialStep() const { return tutorialRoutine_ != 0 ? tutorialStep_ : 0; }
    void resumeTutorial(int step);
    static const BoardCodes& tutorialBoard(int mode) { return Zarnel::tutorialBoard(mode); }
    // The number of times the game-over screen was asked for (tests and the runner read it).
    int endGameCount = 0;

private:
    // True once a game has been started on this device; false makes the next new game the tutorial.
    static inline bool isTutorial = false;
    // The cell views by board index, and every full-size gem in the order it
    // joined the board (the idle animation's source).
    std::vector<SlotControl*> SlotMaxtrix;
    std::vector<engine::Ref<GemControl>> listAllGem;
    bool isWaitHandTutorialClick = true;

    // The count shown while the score tween runs, and the best it reaches.
    void onUpdateScrore(int newValue);
    void setUndoCount(int value);

    void initPlayer();
    bool loadGameAtBegin(const std::string& key);
    void initGamdeMode();
    void btn_menu_interactable();

    // Layout: the fitting (on creation) and the 81 cells (when first active).
    void doResolutionMagic();
    void initTable();

    // Turn flow.
    void unPickGem(bool noPlayAnim);
    // Orders the picked gem to `target` in the rules and starts its travel (an error shake when
    // the cell cannot be reached).
    bool orderPicked(GemControl& gem, int target);
    engine::Routine moveGemInPhysic(engine::Ref<GemControl> gem, std::vector<int> path);
    void prepareAppearGem();
    void random3Gem();
    GemControl* createAGem(int index, int type);
    GemControl* createAPrepareGem(int index, int type);
    void rememberGemPrepare(GemControl* gem);
    void checkEndGame();
    engine::Routine delayDestroy(engine::Ref<GemControl> gemControl, float delay);

    // The stored game. False when the store could not keep it: the player is
    // warned and the record stays pending for the next save.
    bool save(const std::string& key);
    void createGemsFromMatrix(const std::vector<int>& smallOrder = {});
    // The log beside the record under `key` ("<key>Log"), written into the store's memory.
    void saveLog(const std::string& key);
    // The stored log of the record just read: replayed on the rules, and kept only when it
    // leads to exactly that record. Returns the small gems' cells in the order the replay made
    // them (empty without a log, when the record's own order serves); `undosLeft` becomes the
    // game's own undo count by its log (untouched without a log).
    std::vector<int> loadLog(const std::string& key, const SaveRecordData& record, int& undosLeft);
    // The next game's seed, from the process's source.
    static uint32_t drawGameSeed();
    // A new game from `seed` in curGameMode; `daily` names the date of a daily game.
    void startGame(uint32_t seed, const std::string& daily);
    // The statistics record the running game counts into: its mode's, or the daily games'.
    int statsMode() const;
    void clearTable();

    // The guided move of the first game: the hand shows the move 58 -> 40 in two
    // taps while the blocker keeps the board from being pressed.
    // From its start (0) or resumed at a step (tutorialStep).
    engine::Routine Handle_Tutorial(int fromStep = 0);
    // Its parts: the hand on the gem until it is tapped (the gem is picked then), the hand to the
    // centre cell, and the hand there until it is tapped (the move goes).
    engine::Routine guideToPick(SlotControl* from, engine::TweenAlpha* fade,
                                engine::Animation* anim);
    engine::Routine guideToTarget(engine::Engine& eng, SlotControl* from, SlotControl* to,
                                  engine::TweenAlpha* fade, engine::Animation* anim);
    engine::Routine guideTheMove(SlotControl* to, engine::TweenAlpha* fade,
                                 engine::Animation* anim);

    // The session and the views' host, reached through their interfaces.
    int sessionMode() const override { return curGameMode; }
    bool sessionBeatBest() const override { return scoreTotal() > bestAtStart_; }
    int sessionScore() const override { return scoreTotal(); }
    void beginNewGame(int mode) override;
    void beginDailyGame() override { newDailyGame(); }
    bool canWatch(int which) const override;
    void watch(int which) override;
    engine::GameObject* menuButtonObject() const override { return anim_menu; }
    engine::Button* menuButton() const override { return btn_menu; }
    engine::GameObject* guideHand() const override { return tutorialHand; }
    // The tuning times at the chosen move speed.
    TravelTimes travelTimes() const override;
    engine::Color colorOfType(int type, bool& has) const override;
    void PlusUndo() override {
        if (starsFlying_ > 0) --starsFlying_;
        if (staleStars_ > 0) {
            --staleStars_;
            return;
        }
        if (undoCount() < INT_MAX) setUndoCount(undoCount() + 1);
    }

    // Plays what the model's last call did.
    void playEvents();
    // Tells a player who cannot see it what the events did (PlayScene_Speech.cpp).
    void announceTurn(const std::vector<TurnEvent>& events);
    void playEvent(const TurnEvent& e);
    // The views of the model's gems by id, hidden removed gems included.
    GemControl* viewOf(int gem) const;
    GemControl* showNewGem(int gem, int index, int type);
    GemControl* showSmallGem(int gem, int index, int type);
    void showRemoved(const TurnEvent& e);
    void showScoreChange(const TurnEvent& e);
    void showUnlock(int mode);
    // One step of the undo replay: the small gems go, removed gems come back,
    // grown gems shrink, the moved gem travels back, the sound and the store.
    void showUndoStep(const TurnEvent& e);
    // The views' side of a small gem's growth and of a gem's arrival (GemDic follows the codes).
    void GemPrepareGrow(const TurnEvent& grown);
    void moveGemInLogic(int from, int to);

    // The screens and effects around the board, used when their controllers are in the scene.
    void showEndGame();
    // The first start's mode chooser, without a way back; while the language is still to be
    // chosen it waits for that choice, so it never lies half hidden behind the picker.
    void showModeChooser();
    // A language change: the mode name and the numbers of the band in the new language.
    void onSetLanguage();
    void releaseUndoBonus(engine::Vec2 worldPos);
    void playLineBurst(engine::Vec2 worldPos, engine::Color colour);
    void startTutorial();
    // Ends a guided move that is still under way: the routine stops (it never
    // presses a cell of another board), the hand and the blocker are hidden.
    // Clearing the board for a new game or a load calls it.
    void stopTutorial();
    // Ctrl+Z on the desktop: presses the undo button when a player could, i.e. it
    // is interactable and no menu, dialog or game-over screen lies over the board.
    bool onKey(const engine::KeyDown& key);
    bool isMoving(const GemControl* gem) const;
    // The marks of the cells the picked gem can reach, made anew or taken away.
    void showReachable();
    void clearReachable();
    // Time played, counted while the board can be played, into the statistics of the mode.
    void countPlayTime();
    void onSettingChanged(const std::string& name);
    void destroyGemObject(GemControl& gem);
    void setSlotInteractable(int index, bool value);
    void setUndoInteractable(bool value);
    void showBest(int value);
    // A step of the score count as shown: the nearest int, never wrapped round.
    static int shownCount(float v);
    // The shown side of a new score: the count, the best and its store.
    void showScore(int value);

    // The game being replayed, and the index of its next action.
    bool replaying_ = false;
    GameLog replayLog_;
    size_t replayNext_ = 0;
    // Sets the board up as a new game from `seed` does (the guided game's board when `tutorial`).
    void dealFirstBoard(uint32_t seed, bool tutorial);
    // Ends replay mode without touching the board (a new game or a load follows).
    void leaveReplay();

    // The log's own members; the seed and the actions are the model's.
    bool hasLog_ = false;
    bool logTutorial_ = false;
    std::string logDaily_;
    int logStartUndos_ = GAME_START_UNDOS;
    // Bonus stars flying to the undo button, and how many of them rose in a game that has been
    // replaced since: those land without adding to the new game's count. (The stars fly alike,
    // so the stale ones, risen first, land first.)
    int starsFlying_ = 0;
    int staleStars_ = 0;
    void forgetFlyingStars() { staleStars_ = starsFlying_; }

    int scoreTotal_ = 0;
    int scoreBest_ = 0;
    int curscoreTotal_ = 0;
    int curscoreBest_ = 0;
    int undoCount_ = 0;
    BoardLayout layout_;
    engine::TweenId scoreTween_ = 0;
    std::unordered_map<int, engine::Ref<GemControl>> views_;
    std::vector<engine::Ref<GemControl>> movingGems_;
    // A cell chosen for the picked gem while another gem travelled.
    struct HeldOrder {
        engine::Ref<GemControl> gem;
        int target = -1;
    };
    HeldOrder heldOrder_;
    // Where the burst of the line being played was, for its undo star.
    engine::Vec2 lineAnchor_{0, 0};
    // Counts the undos: a removal still waiting from before an undo belongs to
    // the move taken back and must never hide a gem afterwards.
    int undoGeneration_ = 0;
    engine::RoutineId tutorialRoutine_ = 0;
    int tutorialStep_ = 0;
    // The caption on the guide's card (a text id), or empty while the card is hidden.
    std::string tutorialCaption_;
    // The mode's best when the running game began or was resumed.
    int bestAtStart_ = 0;
    // The scene was built anew and resumes the game it showed (see rebuilding).
    bool rebuilt_ = false;
    void showTutorialCaption(const char* id);
    void hideTutorialCard();
    int keyListener_ = 0;
    int settingsListener_ = 0;
    std::vector<int> reachable_;
    double unsavedSeconds_ = 0;
    // The idle wobble's period and the last period one began in (-1: none yet).
    static constexpr double IDLE_WOBBLE_SECONDS = 100.0 / 60.0;
    long long lastWobble_ = -1;
    bool languageSubscribed_ = false;
    bool chooserWaitsForLanguage_ = false;
    bool savedGameRefused_ = false;  // the stored running game could not be read at start
    // A game's mode is on the band; until then (the first start's mode chooser) it stays empty.
    bool modeNamed_ = false;
};

}  // namespace Zarnel
