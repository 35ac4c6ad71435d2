// The game log on the rules alone: its written form, the strict reader, the
// replay that verifies a game, and the daily seed.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/GameLog.h"
#include "game/rules/GreedyBot.h"

namespace Zarnel {
namespace {

// Checks the written form of a game log, the reader, the replay that verifies a game, and the seed
// derived from a date. Logs made by the greedy bot or built by hand are written out and given to
// verifyGameLog as text, so reader and rules are exercised together; malformed ones are given as
// plain JSON. A second GameModel, started from the same log and played directly, supplies the
// expected board and score. A refusal carries an error text and the index of the offending action,
// counted from 0, or -1 when no single action is blamed.
TEST(GameLog, WritesOneCompactDocumentAndReadsItBack) {
    GameLog log;
    log.mode = 2;
    log.seed = dailySeed(2027, 1, 2);
    // A move holds its two cells and an undo holds -1 for both. In the text they become a pair of
    // numbers and the word "undo".
    log.actions = {{3, 40, false}, {-1, -1, true}, {80, 0, false}};
    log.daily = "2027-01-02";
    EXPECT_EQ(writeGameLog(log),
              R"({"version":1,"mode":2,"seed":1480922334,"actions":[[3,40],"undo",[80,0]],)"
              R"("daily":"2027-01-02"})");
    // Optional members are written only when they say something: the log above has no tutorial
    // member, this one has no daily member, and neither mentions undos.
    GameLog tutorial;
    tutorial.mode = 0;
    tutorial.tutorial = true;
    EXPECT_EQ(writeGameLog(tutorial),
              R"({"version":1,"mode":0,"seed":0,"actions":[],"tutorial":true})");

    // A game dealt other than the usual three undos says so after its seed.
    GameLog fewer;
    fewer.startUndos = 1;
    EXPECT_EQ(writeGameLog(fewer), R"({"version":1,"mode":0,"seed":0,"undos":1,"actions":[]})");

    for (const GameLog& original : {log, tutorial, fewer, playGreedyLog(3, 99, 40, 7)}) {
        // A fresh log for each round, so that a value left from the previous read cannot make the
        // comparison pass.
        GameLog read;
        std::string error;
        int action = 0;
        ASSERT_TRUE(readGameLog(writeGameLog(original), read, error, action)) << error;
        EXPECT_EQ(read, original);
    }
    // Spaces, another member order and members of other tools are all fine.
    GameLog read;
    std::string error;
    int action = 0;
    // The member x is skipped whole, including the null and the number 1.5e3 nested in it,
    // although a fraction inside an action is refused.
    ASSERT_TRUE(
        readGameLog(" {\n \"actions\" : [ [ 1 , 2 ] ], \"x\": {\"y\": [null, 1.5e3]},"
                    " \"seed\": 7, \"mode\": 1, \"version\": 1 }\n",
                    read, error, action))
        << error;
    EXPECT_EQ(read.seed, 7u);
    EXPECT_EQ(read.actions, (std::vector<GameAction>{{1, 2, false}}));
}

TEST(GameLog, AGamePlayedOnTheRulesVerifiesToItsOwnEnd) {
    // The bot plays with undos; its model and the verifier's replay must agree on everything.
    for (const int mode : {0, 2, 3}) {
        SCOPED_TRACE(mode);
        const GameLog log = playGreedyLog(mode, 1234u + unsigned(mode), 300, 9);
        // This model plays the actions without the verifier and so gives an independent result to
        // compare with.
        GameModel played;
        startLoggedGame(played, log);
        int undos = 0;
        for (const GameAction& a : log.actions) {
            if (a.undo) {
                ASSERT_TRUE(played.undoLastMove());
                ++undos;
            } else {
                ASSERT_TRUE(played.playMove(a.from, a.to));
            }
        }
        const Verification v = verifyGameLog(writeGameLog(log));
        ASSERT_TRUE(v.valid) << v.error << " at action " << v.action;
        EXPECT_EQ(v.board, played.board().tableMaxtrix);
        EXPECT_EQ(v.score, played.scoreTotal());
        EXPECT_EQ(v.undos, undos);
        EXPECT_GT(undos, 0) << "the bot's game should contain undos";
        // Each action counts once, as a move or as an undo. A move that is later taken back still
        // counts as a move, and the undo does not shorten the model's own list either.
        EXPECT_EQ(v.moves + v.undos, int(log.actions.size()));
        EXPECT_EQ(played.gameActions().size(), log.actions.size())
            << "the model lists every completed move and undo";
    }
    // A claimed score is never believed.
    std::string json = writeGameLog(playGreedyLog(1, 5, 30));
    const Verification honest = verifyGameLog(json);
    // Position 1 is just behind the opening brace. The claimed score is then merely a member the
    // reader does not use, so the log stays valid and the score still comes from the replay.
    json.insert(1, R"("score":999999,)");
    const Verification claimed = verifyGameLog(json);
    ASSERT_TRUE(claimed.valid) << claimed.error;
    EXPECT_EQ(claimed.score, honest.score);
}

TEST(GameLog, TheSeedAloneDecidesTheFirstBoard) {
    // Both tables are compared, since the small gems on empty cells are kept apart from the gems
    // on the board.
    auto firstBoard = [](uint32_t seed) {
        GameLog log;
        log.mode = 2;
        log.seed = seed;
        GameModel model;
        startLoggedGame(model, log);
        return std::make_pair(model.board().tableMaxtrix, model.board().tableMaxtrixTmp);
    };
    // Two separate models must agree, which fails if anything besides the log influences the deal.
    EXPECT_EQ(firstBoard(17), firstBoard(17));
    EXPECT_NE(firstBoard(17), firstBoard(18));
}

TEST(GameLog, TheVerifierRefusesEveryBadLogWithItsReason) {
    // A real start: the first move of this bot game is legal, so the bad moves below follow it.
    const GameLog real = playGreedyLog(2, 42, 1);
    ASSERT_EQ(real.actions.size(), 1u);
    const GameAction first = real.actions[0];
    GameModel model;
    startLoggedGame(model, real);
    // Brings this model to the board the verifier will have at action 1, so the cells picked below
    // are right for that moment.
    model.playMove(first.from, first.to);
    const Board& b = model.board();
    int emptyCell = -1, gemA = -1, gemB = -1;
    // Finds the first empty cell and the first two cells with gems: the empty one serves as a
    // start without a gem, the second gem as a target that is taken.
    for (int i = 0; i < TOTALSLOT; ++i) {
        if (b.tableMaxtrix[i] == 0 && emptyCell < 0) emptyCell = i;
        if (!isGemType(b.tableMaxtrix[i])) continue;
        if (gemA < 0)
            gemA = i;
        else if (gemB < 0)
            gemB = i;
    }
    ASSERT_GE(gemB, 0);
    // Builds a log that opens with the legal first move, so an action appended to it has index 1.
    // The added text must bring its own leading comma.
    auto prefix = [&](const std::string& more) {
        return R"({"version":1,"mode":2,"seed":42,"actions":[[)" + std::to_string(first.from) +
               "," + std::to_string(first.to) + "]" + more + "]}";
    };
    // One byte over the limit and nothing but blanks. The expected error is about the size and not
    // about a truncated document, so the size has to be checked before parsing.
    const std::string big(GAME_LOG_MAX_BYTES + 1, ' ');
    std::string many = R"({"version":1,"mode":2,"seed":42,"actions":[)";
    // The loop includes the limit itself and so writes one action too many. Replayed, the first
    // undo would fail with nothing to undo at action 0; the expected count error with -1 means the
    // limit is applied before any replay.
    for (size_t i = 0; i <= GAME_LOG_MAX_ACTIONS; ++i) many += i ? ",\"undo\"" : "\"undo\"";
    many += "]}";

    // Some cases also fix the order of checks. The daily log in mode 1 has a wrong seed too, yet
    // the mode must be reported. The undo pair fails at index 2 because the move is 0 and the
    // first undo, at 1, succeeds. The document before the trailing text is 44 bytes long, bytes 0
    // to 43, and a blank follows, so the stray x is at byte 45.
    const struct {
        const char* name;
        std::string json;
        std::string error;
        int action;
    } cases[] = {
        {"no gem at from", prefix(",[" + std::to_string(emptyCell) + ",1]"),
         "no gem at " + std::to_string(emptyCell), 1},
        {"to not free", prefix(",[" + std::to_string(gemA) + "," + std::to_string(gemB) + "]"),
         "cell " + std::to_string(gemB) + " is not free", 1},
        {"nothing to undo", R"({"version":1,"mode":2,"seed":42,"actions":["undo"]})",
         "nothing to undo", 0},
        {"two undos of one move", prefix(R"(,"undo","undo")"), "nothing to undo", 2},
        {"unknown action", prefix(R"(,"redo")"), "unknown action", 1},
        {"a cell off the board", prefix(",[81,3]"), "unknown action", 1},
        {"three numbers", prefix(",[1,2,3]"), "unknown action", 1},
        {"a fraction", prefix(",[1.5,2]"), "unknown action", 1},
        {"an object as action", prefix(",{}"), "unknown action", 1},
        {"unknown version", R"({"version":2,"mode":2,"seed":1,"actions":[]})", "unknown version 2",
         -1},
        {"unknown mode", R"({"version":1,"mode":4,"seed":1,"actions":[]})", "unknown mode 4", -1},
        {"negative seed", R"({"version":1,"mode":1,"seed":-1,"actions":[]})",
         "seed outside 0..4294967295", -1},
        {"missing seed", R"({"version":1,"mode":1,"actions":[]})", "missing member \"seed\"", -1},
        {"more undos than a game is dealt",
         R"({"version":1,"mode":2,"seed":1,"undos":4,"actions":[]})", "undos outside 0..3", -1},
        {"negative undos", R"({"version":1,"mode":2,"seed":1,"undos":-1,"actions":[]})",
         "undos outside 0..3", -1},
        {"undos as string", R"({"version":1,"mode":2,"seed":1,"undos":"3","actions":[]})",
         "wrong type: \"undos\" must be an integer", -1},
        {"duplicate mode", R"({"version":1,"mode":1,"mode":2,"seed":1,"actions":[]})",
         "duplicate member \"mode\"", -1},
        {"mode as string", R"({"version":1,"mode":"2","seed":1,"actions":[]})",
         "wrong type: \"mode\" must be an integer", -1},
        {"actions as object", R"({"version":1,"mode":2,"seed":1,"actions":{}})",
         "wrong type: \"actions\" must be an array", -1},
        {"daily as number", R"({"version":1,"mode":2,"seed":1,"actions":[],"daily":20270102})",
         "wrong type: \"daily\" must be a string", -1},
        {"daily not a date", R"({"version":1,"mode":2,"seed":1,"actions":[],"daily":"2027-02-29"})",
         "\"daily\" is not a date YYYY-MM-DD", -1},
        {"daily with another seed",
         R"({"version":1,"mode":2,"seed":1,"actions":[],"daily":"2027-01-02"})",
         "the seed is not the daily seed of 2027-01-02", -1},
        {"daily in another mode",
         R"({"version":1,"mode":1,"seed":1,"actions":[],"daily":"2027-01-02"})",
         "a daily game is played in mode 2", -1},
        {"truncated", R"({"version":1,"mode":2,"seed":1,"actions":[[1,)", "truncated document", -1},
        {"truncated literal", R"({"version":1,"mode":2,"seed":1,"actions":[],"tutorial":tr)",
         "truncated document", -1},
        {"empty input", "", "truncated document", -1},
        {"not JSON", "version=1", "malformed JSON: expected '{' at byte 0", -1},
        {"trailing text", R"({"version":1,"mode":2,"seed":1,"actions":[]} x)",
         "malformed JSON: text after the document at byte 45", -1},
        {"too large", big, "input larger than 4 MB", -1},
        {"too many actions", many, "more than 100000 actions", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Verification v = verifyGameLog(c.json);
        EXPECT_FALSE(v.valid);
        EXPECT_EQ(v.error, c.error);
        EXPECT_EQ(v.action, c.action);
        const std::string line = verificationJson(v);
        // rfind with position 0 can match only at the very start, so this tests the beginning of
        // the line without repeating the error text.
        EXPECT_EQ(line.rfind(R"({"valid":false,"error":)", 0), 0u) << line;
    }
}

TEST(GameLog, TheVerifierRefusesMovesTheRulesWouldRefuse) {
    // Moves past the reach of a gem, after game over and beyond the undos, on real games.
    const GameLog log = playGreedyLog(0, 3, 2000);
    const Verification end = verifyGameLog(writeGameLog(log));
    ASSERT_TRUE(end.valid) << end.error;
    ASSERT_TRUE(end.gameOver) << "the bot should play a kid game to its end";
    GameLog after = log;
    int gem = -1, empty = -1;
    for (int i = 0; i < TOTALSLOT; ++i) {
        if (isGemType(end.board[size_t(i)]) && gem < 0) gem = i;
        if (end.board[size_t(i)] == 0 && empty < 0) empty = i;
    }
    ASSERT_GE(gem, 0);
    // On a full board there is no empty cell and 0 is used as the target. That does no harm,
    // because the end of the game must be reported before the cells are looked at.
    after.actions.push_back({gem, empty >= 0 ? empty : 0, false});
    Verification v = verifyGameLog(writeGameLog(after));
    EXPECT_EQ(v.error, "move after game over");
    EXPECT_EQ(v.action, int(log.actions.size()));

    // Four undos in a row of four moves: the fourth finds none left (no bonus star yet).
    GameLog undos;
    undos.mode = 2;
    undos.seed = 8;
    GameModel model;
    startLoggedGame(model, undos);
    BotMove move;
    // Each round logs a move, its undo and the same move again, which puts the undos at indices 1,
    // 4, 7 and 10.
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(chooseGreedyMove(model, move));
        ASSERT_TRUE(model.playMove(move.from, move.to));
        ASSERT_EQ(model.scoreTotal(), 0) << "pick a seed whose first moves make no line";
        undos.actions.push_back({move.from, move.to, false});
        model.undoLastMove();
        undos.actions.push_back({-1, -1, true});
        ASSERT_TRUE(model.playMove(move.from, move.to));
        undos.actions.push_back({move.from, move.to, false});
    }
    // Drops the last repeated move, leaving 11 actions with the fourth undo at the end.
    undos.actions.resize(undos.actions.size() - 1);
    // The undos the log says its game began with (absent: three) are the ones it may use: the
    // undo after them, the (start + 1)-th, at action 3 × start + 1, finds none left.
    for (const int start : {3, 1, 0}) {
        SCOPED_TRACE(start);
        undos.startUndos = start;
        v = verifyGameLog(writeGameLog(undos));
        EXPECT_EQ(v.error, "no undo left");
        // With three undos those at 1, 4 and 7 are used up and the one at 10 fails. With one, the
        // undo at 4 fails, and with none the very first, at 1.
        EXPECT_EQ(v.action, 3 * start + 1);
    }

    // A cell walled off from a gem: the kid game above gets crowded enough to have one.
    GameReplay replay(log);
    int from = -1, target = -1;
    // The target is tested before stepping, so once a pair is found the replay stays on the board
    // where it was found.
    while (target < 0 && replay.step()) {
        const Board& b = replay.model().board();
        std::vector<int> path;
        for (int f = 0; f < TOTALSLOT && target < 0; ++f)
            for (int t = 0; t < TOTALSLOT && isGemType(b.tableMaxtrix[f]); ++t)
                if (b.checkEmpty(t) && !findThePath(b, f, t, path)) {
                    from = f;
                    target = t;
                    break;
                }
    }
    ASSERT_GE(target, 0) << "the game should have walled off a cell before its end";
    GameLog walled = log;
    // Cuts the log to the actions already replayed. The unreachable move then meets exactly the
    // board that was searched, and its index equals nextAction.
    walled.actions.resize(replay.nextAction());
    walled.actions.push_back({from, target, false});
    v = verifyGameLog(writeGameLog(walled));
    EXPECT_EQ(v.error,
              "cell " + std::to_string(target) + " cannot be reached from " + std::to_string(from));
    EXPECT_EQ(v.action, int(replay.nextAction()));
}

TEST(GameLog, TheDailySeedIsAFixedFunctionOfTheDate) {
    // Pinned: a change here changes every player's daily game.
    EXPECT_EQ(dailySeed(2027, 1, 2), 1480922334u);
    // The day and the year are each changed alone, so both must influence the seed.
    EXPECT_NE(dailySeed(2027, 1, 2), dailySeed(2027, 1, 3));
    EXPECT_NE(dailySeed(2027, 1, 2), dailySeed(2028, 1, 2));
    // The dates cover the leap year rule: 2028 has a 29 February, 2027 has none, 2100 has none
    // because it is a century not divisible by 400, and 2000 has one because it is divisible by
    // 400. Month 13 is refused although its form is right.
    const struct {
        int y, m, d;
        const char* name;
        bool real;
    } dates[] = {{2027, 1, 2, "2027-01-02", true},   {2028, 2, 29, "2028-02-29", true},
                 {2027, 2, 29, "2027-02-29", false}, {2100, 2, 29, "2100-02-29", false},
                 {2000, 2, 29, "2000-02-29", true},  {2027, 13, 1, "2027-13-01", false}};
    int y = 0, m = 0, day = 0;
    for (const auto& d : dates) {
        EXPECT_EQ(parseDailyName(d.name, y, m, day), d.real) << d.name;
        if (d.real) {
            // Runs only after a successful parse, so the three numbers belong to this date, and
            // writing them must give back the same text, leading zeros included.
            EXPECT_EQ(dailyName(y, m, day), d.name);
        }
    }
    // Here the form is wrong and not the date: a missing leading zero, other separators, another
    // order, a letter in place of a digit, and no text at all.
    for (const char* bad : {"2027-1-02", "2027/01/02", "02-01-2027", "2027-01-0x", ""})
        EXPECT_FALSE(parseDailyName(bad, y, m, day)) << bad;
}

}  // namespace
}  // namespace Zarnel
