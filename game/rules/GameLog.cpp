/*
 * Writes a game as compact JSON, reads such text back strictly, and plays it again on a fresh
 * GameModel to learn the score and board its actions lead to. readGameLog() drives Reader over the
 * text, then checks the members against each other. verifyGameLog() passes the resulting log to
 * GameReplay, which deals the opening through startLoggedGame() and steps until the actions run
 * out or one is refused. The date helpers at the end tie a daily game's seed to its date, which
 * readGameLog() enforces.
 */
#include "game/rules/GameLog.h"

#include <cstdio>
#include <limits>
#include <utility>

namespace Zarnel {

namespace {

// Takes long long so that an unsigned 32-bit seed such as 4294967295 is written as it is and does
// not turn negative.
void appendInt(std::string& out, long long value) {
    out += std::to_string(value);
}

void appendString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        // Where char is signed, the bytes of a UTF-8 character are negative and would pass the
        // test for control characters below; the cast keeps them as 128..255, so they are copied
        // unchanged.
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\u%04x", u);
            out += buf;
        } else {
            out += c;
        }
    }
    out += '"';
}

// A strict reader of the one document shape the log has. Every failure is
// remembered with its byte position; nothing throws and nothing recurses
// deeper than kMaxDepth (only skipped members nest).
class Reader {
public:
    // Keeps only a view, so the text must outlive the reader.
    explicit Reader(std::string_view text) : s_(text) {}

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Index of the action the error is about; it stays -1 when the fault is in the JSON itself or
    // in another member.
    int action = -1;

    // The first failure wins. Callers may therefore run into follow-up errors while they unwind
    // without hiding the real cause.
    void fail(const std::string& why) {
        if (error_.empty()) error_ = why;
    }
    // At the end of the text the given reason is dropped for "truncated document", so a log that
    // was cut short is reported the same way wherever the cut fell.
    void failAt(const std::string& why) {
        if (pos_ >= s_.size())
            fail("truncated document");
        else
            fail(why + " at byte " + std::to_string(pos_));
    }

    void space() {
        while (pos_ < s_.size() &&
               (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r'))
            ++pos_;
    }
    bool peek(char c) {
        space();
        return pos_ < s_.size() && s_[pos_] == c;
    }
    // For optional tokens: a mismatch is no error and leaves the position on the unexpected
    // character. expect() is the mandatory form, and its callers learn of a mismatch through
    // failed().
    bool take(char c) {
        if (!peek(c)) return false;
        ++pos_;
        return true;
    }
    void expect(char c) {
        if (!take(c)) failAt(std::string("malformed JSON: expected '") + c + "'");
    }
    bool atEnd() {
        space();
        return pos_ >= s_.size();
    }

    // What kind of value starts here: 'n'umber, 's'tring, 'a'rray, 'o'bject,
    // 't'rue/false, 'z' null; 0 when nothing valid starts here.
    char kind() {
        space();
        if (pos_ >= s_.size()) return 0;
        const char c = s_[pos_];
        if (c == '-' || (c >= '0' && c <= '9')) return 'n';
        if (c == '"') return 's';
        if (c == '[') return 'a';
        if (c == '{') return 'o';
        // Only the first letter is looked at here; boolean() and skip() check the rest of the
        // word.
        if (c == 't' || c == 'f') return 't';
        if (c == 'n') return 'z';
        return 0;
    }

    // An integer number; a fraction or an exponent is a wrong type for every
    // member of the log. Out of `long long` range reads as the limit.
    bool integer(long long& value, bool& whole) {
        space();
        const size_t start = pos_;
        if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
        if (pos_ >= s_.size() || s_[pos_] < '0' || s_[pos_] > '9') {
            failAt("malformed JSON: bad number");
            return false;
        }
        // JSON has no leading zeros: 0 and 0.5 pass, 07 does not.
        if (s_[pos_] == '0' && pos_ + 1 < s_.size() && s_[pos_ + 1] >= '0' && s_[pos_ + 1] <= '9') {
            failAt("malformed JSON: leading zero");
            return false;
        }
        value = 0;
        const bool negative = s_[start] == '-';
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
            const int digit = s_[pos_] - '0';
            // Tests before multiplying, so the sum never overflows. Once the value is at the
            // limit, every further digit keeps it there, and the range checks of the callers then
            // refuse it.
            if (value > (std::numeric_limits<long long>::max() - digit) / 10)
                value = std::numeric_limits<long long>::max();
            else
                value = value * 10 + digit;
            ++pos_;
        }
        // Cannot overflow: the value is at most the positive limit, whose negative also fits.
        if (negative) value = -value;
        whole = true;
        if (pos_ < s_.size() && s_[pos_] == '.') {
            // The fraction is checked for form but its digits are not kept: 2.5 and 2.0 both give
            // value 2 with `whole` false, and the caller decides whether that is an error.
            whole = false;
            ++pos_;
            if (!digits()) return false;
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            whole = false;
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digits()) return false;
        }
        return true;
    }

    // Reads a quoted string into `out` with its escapes resolved. On failure `out` may hold the
    // part read so far.
    bool string(std::string& out) {
        space();
        if (pos_ >= s_.size() || s_[pos_] != '"') {
            failAt("malformed JSON: expected a string");
            return false;
        }
        ++pos_;
        out.clear();
        while (pos_ < s_.size()) {
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) {
                // Steps back so that the reported byte is the control character itself, not the
                // one after it.
                --pos_;
                failAt("malformed JSON: control character in a string");
                return false;
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            // A backslash as the last byte leaves the loop, and the failure after it reports a
            // truncated document.
            if (pos_ >= s_.size()) break;
            const char e = s_[pos_++];
            switch (e) {
                case '"':
                    out += '"';
                    break;
                case '\\':
                    out += '\\';
                    break;
                case '/':
                    out += '/';
                    break;
                case 'b':
                    out += '\b';
                    break;
                case 'f':
                    out += '\f';
                    break;
                case 'n':
                    out += '\n';
                    break;
                case 'r':
                    out += '\r';
                    break;
                case 't':
                    out += '\t';
                    break;
                case 'u': {
                    if (pos_ + 4 > s_.size()) {
                        // Fewer than four characters are left for the escape. Moving to the end
                        // stops the loop, so this too counts as truncation and not as a bad
                        // escape.
                        pos_ = s_.size();
                        break;
                    }
                    for (int i = 0; i < 4; ++i) {
                        const char h = s_[pos_ + i];
                        const bool hex = (h >= '0' && h <= '9') || (h >= 'a' && h <= 'f') ||
                                         (h >= 'A' && h <= 'F');
                        if (!hex) {
                            failAt("malformed JSON: bad \\u escape");
                            return false;
                        }
                    }
                    // Only names and dates are read as text, all ASCII: a \u escape
                    // stands for one character no valid name contains.
                    out += '?';
                    pos_ += 4;
                    break;
                }
                default:
                    --pos_;
                    failAt("malformed JSON: bad escape");
                    return false;
            }
        }
        failAt("malformed JSON: unterminated string");
        return false;
    }

    bool boolean(bool& value) {
        space();
        if (s_.substr(pos_, 4) == "true") {
            pos_ += 4;
            value = true;
            return true;
        }
        if (s_.substr(pos_, 5) == "false") {
            pos_ += 5;
            value = false;
            return true;
        }
        const std::string_view rest = s_.substr(pos_);
        // When the text ends inside the word, as in "tru", the position moves to the end so that
        // failAt() reports truncation; "trux" is a bad literal at its first byte.
        if (std::string_view("true").substr(0, rest.size()) == rest ||
            std::string_view("false").substr(0, rest.size()) == rest)
            pos_ = s_.size();
        failAt("malformed JSON: bad literal");
        return false;
    }

    // Any JSON value, read and thrown away (members the log does not know).
    void skip(int depth = 0) {
        // Bounds the recursion, so a long run of opening brackets cannot exhaust the stack. The
        // outermost skipped value has depth 0 and a value at depth 32 is still read.
        if (depth > kMaxDepth) {
            fail("document nested too deeply");
            return;
        }
        // Targets for values nobody needs. Skipped values go through the same strict parsers, so
        // an unknown member must still be well-formed JSON.
        std::string text;
        long long n = 0;
        bool whole = false;
        bool b = false;
        switch (kind()) {
            case 'n':
                integer(n, whole);
                return;
            case 's':
                string(text);
                return;
            case 't':
                boolean(b);
                return;
            case 'z':
                if (s_.substr(pos_, 4) == "null")
                    pos_ += 4;
                else
                    failAt("malformed JSON: bad literal");
                return;
            case 'a':
                // kind() has already passed the white space, so the position is exactly on the
                // bracket.
                ++pos_;
                if (take(']')) return;
                do {
                    // After a comma another value is required; "[1,]" fails here because ']'
                    // starts no value.
                    skip(depth + 1);
                } while (!failed() && take(','));
                if (!failed()) expect(']');
                return;
            case 'o':
                ++pos_;
                if (take('}')) return;
                do {
                    if (!string(text)) return;
                    expect(':');
                    if (!failed()) skip(depth + 1);
                } while (!failed() && take(','));
                if (!failed()) expect('}');
                return;
            default:
                failAt("malformed JSON: expected a value");
                return;
        }
    }

private:
    static constexpr int kMaxDepth = 32;

    // At least one digit, as JSON asks after a decimal point or an exponent sign: "1." and "1e+"
    // fail.
    bool digits() {
        if (pos_ >= s_.size() || s_[pos_] < '0' || s_[pos_] > '9') {
            failAt("malformed JSON: bad number");
            return false;
        }
        while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
        return true;
    }

    std::string_view s_;
    // Never beyond s_.size(); substr() would throw otherwise.
    size_t pos_ = 0;
    // Empty means no failure so far, so fail() must always be given a text.
    std::string error_;
};

// Divisible by 4, except full centuries that are not divisible by 400: 2000 and 2024 are leap
// years, 2100 is not.
bool isLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// One action: [from, to] with both on the board, or "undo".
void readAction(Reader& r, GameLog& log, int index) {
    // Well-formed JSON that is no legal action sets r.action to `index`; a syntax error leaves it
    // at -1. On success exactly one entry is appended, which keeps `index` equal to the list's
    // size.
    const char k = r.kind();
    if (k == 's') {
        std::string text;
        if (!r.string(text)) return;
        if (text != "undo") {
            r.action = index;
            r.fail("unknown action");
            return;
        }
        // An undo has no cells; the -1 values are only fillers, and `undo` must be tested before
        // they are used as indices.
        log.actions.push_back({-1, -1, true});
        return;
    }
    if (k != 'a') {
        if (k == 0) {
            r.failAt("malformed JSON: expected a value");
            return;
        }
        r.action = index;
        r.fail("unknown action");
        return;
    }
    r.expect('[');
    long long cells[2] = {-1, -1};
    int count = 0;
    bool shapeOk = true;
    if (!r.take(']')) {
        do {
            if (r.kind() != 'n') {
                if (r.kind() == 0) {
                    r.failAt("malformed JSON: expected a value");
                    return;
                }
                // A wrong element does not stop the reading. The array is followed to its closing
                // bracket first, so a syntax error later in it is reported ahead of "unknown
                // action".
                shapeOk = false;
                r.skip();
            } else {
                long long v = 0;
                bool whole = false;
                if (!r.integer(v, whole)) return;
                if (!whole) shapeOk = false;
                // Further numbers are counted but not stored; [1,2,3] ends with count 3 and is
                // refused below.
                if (count < 2) cells[count] = v;
            }
            ++count;
        } while (!r.failed() && r.take(','));
        r.expect(']');
    }
    if (r.failed()) return;
    // Large values are cut to 1000 before the cast, because 4294967300 could otherwise wrap to
    // cell 4. The cut does not touch negative values, and -4294967292 could wrap to 4 as well,
    // hence the separate tests for below zero.
    if (!shapeOk || count != 2 || !isValidIndex(static_cast<int>(std::min(cells[0], 1000LL))) ||
        !isValidIndex(static_cast<int>(std::min(cells[1], 1000LL))) || cells[0] < 0 ||
        cells[1] < 0) {
        r.action = index;
        r.fail("unknown action");
        return;
    }
    log.actions.push_back({static_cast<int>(cells[0]), static_cast<int>(cells[1]), false});
}

// An integer member; `name` for the message.
bool readInteger(Reader& r, const char* name, long long& value) {
    if (r.kind() != 'n') {
        if (r.kind() == 0) {
            r.failAt("malformed JSON: expected a value");
            return false;
        }
        r.fail(std::string("wrong type: \"") + name + "\" must be an integer");
        return false;
    }
    bool whole = false;
    if (!r.integer(value, whole)) return false;
    if (!whole) {
        r.fail(std::string("wrong type: \"") + name + "\" must be an integer");
        return false;
    }
    return true;
}

}  // namespace

// Adds no white space and checks nothing. A game in mode 2 with seed 5, a move and an undo
// contains "mode":2,"seed":5,"actions":[[3,12],"undo"]. Optional members appear only when they
// differ from what readGameLog() assumes in their absence.
std::string writeGameLog(const GameLog& log) {
    std::string out = "{\"version\":";
    appendInt(out, log.version);
    out += ",\"mode\":";
    appendInt(out, log.mode);
    out += ",\"seed\":";
    appendInt(out, log.seed);
    // The usual three are left out, so the logs of the games dealt so far keep their form.
    if (log.startUndos != GAME_START_UNDOS) {
        out += ",\"undos\":";
        appendInt(out, log.startUndos);
    }
    out += ",\"actions\":[";
    bool first = true;
    for (const GameAction& a : log.actions) {
        if (!first) out += ',';
        first = false;
        if (a.undo) {
            out += "\"undo\"";
        } else {
            out += '[';
            appendInt(out, a.from);
            out += ',';
            appendInt(out, a.to);
            out += ']';
        }
    }
    out += ']';
    if (!log.daily.empty()) {
        out += ",\"daily\":";
        appendString(out, log.daily);
    }
    if (log.tutorial) out += ",\"tutorial\":true";
    out += '}';
    return out;
}

// On failure `log` may already hold some actions, the date or the tutorial flag, so it must not be
// used; the numeric members are copied only at the very end. On success `error` is left as the
// caller passed it.
bool readGameLog(std::string_view json, GameLog& log, std::string& error, int& action) {
    log = GameLog{};
    action = -1;
    // Refused before any parsing, which bounds the work a huge input can cause.
    if (json.size() > GAME_LOG_MAX_BYTES) {
        error = "input larger than 4 MB";
        return false;
    }
    Reader r(json);
    bool seen[7] = {};  // version, mode, seed, actions, daily, tutorial, undos
    // Held as long long until they are checked, so that an oversized number cannot wrap into a
    // valid one. `undos` starts at the usual count because writeGameLog() omits it in that case.
    long long version = 0, mode = 0, seed = 0, undos = GAME_START_UNDOS;
    r.expect('{');
    if (!r.failed() && !r.take('}')) {
        do {
            std::string name;
            if (!r.string(name)) break;
            r.expect(':');
            if (r.failed()) break;
            static const char* const known[] = {"version", "mode",     "seed", "actions",
                                                "daily",   "tutorial", "undos"};
            int which = -1;
            for (int i = 0; i < 7; ++i)
                if (name == known[i]) which = i;
            if (which < 0) {
                // Members of later versions or of other tools (a claimed "score") are not ours.
                r.skip();
                // In a do-while loop this goes to the condition, so the comma is still consumed
                // and a failure in skip() still ends the loop.
                continue;
            }
            // JSON parsers differ on which of two equal names counts, so a repeated known member
            // is refused. Unknown names may repeat.
            if (seen[which]) {
                r.fail("duplicate member \"" + name + "\"");
                break;
            }
            seen[which] = true;
            switch (which) {
                case 0:
                    readInteger(r, "version", version);
                    break;
                case 1:
                    readInteger(r, "mode", mode);
                    break;
                case 2:
                    readInteger(r, "seed", seed);
                    break;
                case 6:
                    readInteger(r, "undos", undos);
                    break;
                case 3: {
                    if (r.kind() != 'a') {
                        if (r.kind() == 0)
                            r.failAt("malformed JSON: expected a value");
                        else
                            r.fail("wrong type: \"actions\" must be an array");
                        break;
                    }
                    r.expect('[');
                    if (r.take(']')) break;
                    do {
                        // Checked before the next action is read, so a log with exactly
                        // GAME_LOG_MAX_ACTIONS entries passes.
                        if (log.actions.size() >= GAME_LOG_MAX_ACTIONS) {
                            r.fail("more than 100000 actions");
                            break;
                        }
                        readAction(r, log, static_cast<int>(log.actions.size()));
                    } while (!r.failed() && r.take(','));
                    if (!r.failed()) r.expect(']');
                    break;
                }
                case 4: {
                    if (r.kind() != 's') {
                        if (r.kind() == 0)
                            r.failAt("malformed JSON: expected a value");
                        else
                            r.fail("wrong type: \"daily\" must be a string");
                        break;
                    }
                    int y = 0, m = 0, d = 0;
                    // An empty string is no date and fails here, so from now on an empty log.daily
                    // means that the member was absent.
                    if (r.string(log.daily) && !parseDailyName(log.daily, y, m, d))
                        r.fail("\"daily\" is not a date YYYY-MM-DD");
                    break;
                }
                default: {
                    if (r.kind() != 't') {
                        if (r.kind() == 0)
                            r.failAt("malformed JSON: expected a value");
                        else
                            r.fail("wrong type: \"tutorial\" must be true or false");
                        break;
                    }
                    r.boolean(log.tutorial);
                    break;
                }
            }
        } while (!r.failed() && r.take(','));
        if (!r.failed()) r.expect('}');
    }
    if (!r.failed() && !r.atEnd()) r.failAt("malformed JSON: text after the document");
    if (!r.failed()) {
        // Presence is checked before the values; otherwise an absent version would be reported as
        // the unknown version 0.
        static const char* const required[] = {"version", "mode", "seed", "actions"};
        for (int i = 0; i < 4; ++i)
            if (!seen[i]) {
                r.fail(std::string("missing member \"") + required[i] + "\"");
                break;
            }
    }
    if (!r.failed() && version != GAME_LOG_VERSION)
        r.fail("unknown version " + std::to_string(version));
    // Clamped to -1..99 before the cast, so that 4294967298 cannot wrap to mode 2; the message
    // still shows the number as written.
    if (!r.failed() && !isGameMode(static_cast<int>(std::max(-1LL, std::min(mode, 99LL)))))
        r.fail("unknown mode " + std::to_string(mode));
    if (!r.failed() && (seed < 0 || seed > 0xFFFFFFFFLL)) r.fail("seed outside 0..4294967295");
    if (!r.failed() && (undos < 0 || undos > GAME_MAX_START_UNDOS))
        r.fail("undos outside 0.." + std::to_string(GAME_MAX_START_UNDOS));
    if (!r.failed() && !log.daily.empty()) {
        int y = 0, m = 0, d = 0;
        // Cannot fail, as the same text was accepted when the member was read. The seed cast below
        // relies on the range check above having passed.
        parseDailyName(log.daily, y, m, d);
        if (mode != GAME_MODE_2 || log.tutorial)
            r.fail("a daily game is played in mode 2");
        else if (static_cast<uint32_t>(seed) != dailySeed(y, m, d))
            r.fail("the seed is not the daily seed of " + log.daily);
    }
    if (r.failed()) {
        error = r.error();
        action = r.action;
        return false;
    }
    log.version = static_cast<int>(version);
    log.mode = static_cast<int>(mode);
    log.seed = static_cast<uint32_t>(seed);
    log.startUndos = static_cast<int>(undos);
    return true;
}

// Takes only the mode, the seed and the tutorial flag from the log, since no board is stored. The
// calls and their order are thus part of the format: a change here can give existing logs another
// opening, on which their moves no longer fit.
void startLoggedGame(GameModel& model, const GameLog& log) {
    model.beginGame(log.mode, log.seed);
    model.clearTable();
    model.setScoreTotal(0);
    if (log.tutorial) {
        const BoardCodes& codes = tutorialBoard(log.mode);
        // Codes of 0 are cells that stay empty and are not placed.
        for (int i = 0; i < TOTALSLOT; ++i)
            if (codes[i] > 0) model.placeGem(i, codes[i]);
    } else {
        model.random3Gem();
    }
    model.prepareAppearGem();
}

// undosLeft_ is set from log_, not from the parameter, which has been moved from by then; this
// needs log_ to be declared before undosLeft_ in the class.
GameReplay::GameReplay(GameLog log, bool limitUndos)
    : log_(std::move(log)), undosLeft_(log_.startUndos), limitUndos_(limitUndos) {
    startLoggedGame(model_, log_);
    // The deal itself may already raise events, so they are counted before the first step.
    countEvents();
}

// Bonus undos add up, so this may run only once for the same events; a second pass would grant
// them twice. gameOver_ is only ever set, and step() accepts nothing after it.
void GameReplay::countEvents() {
    for (const TurnEvent& e : model_.events()) {
        if (e.kind == TurnEvent::Kind::GameOver) gameOver_ = true;
        if (e.kind == TurnEvent::Kind::ScoreChanged && e.undoBonus) ++undosLeft_;
    }
}

// Plays one action. When it is refused, error_ gives the reason and next_ stays on that action,
// which lets the caller name it.
bool GameReplay::step() {
    if (finished()) {
        error_ = "no action left";
        return false;
    }
    const GameAction& a = log_.actions[next_];
    if (gameOver_) {
        error_ = a.undo ? "undo after game over" : "move after game over";
        return false;
    }
    if (a.undo) {
        if (!model_.undoClass().undoable) {
            error_ = "nothing to undo";
            return false;
        }
        // Without the limit undosLeft_ still counts down and may go below zero.
        if (limitUndos_ && undosLeft_ <= 0) {
            error_ = "no undo left";
            return false;
        }
        model_.undoLastMove();
        --undosLeft_;
        ++undos_;
    } else {
        const Board& b = model_.board();
        // Indexes the board directly, so a log not read by readGameLog() must also keep its moves
        // within 0..80.
        if (!isGemType(b.tableMaxtrix[a.from])) {
            error_ = "no gem at " + std::to_string(a.from);
            return false;
        }
        // Only full-size gems and reservations block the target; a small gem does not. A move from
        // a cell to itself ends here too, as its own gem occupies the cell.
        if (!b.checkEmpty(a.to)) {
            error_ = "cell " + std::to_string(a.to) + " is not free";
            return false;
        }
        if (!model_.orderMove(a.from, a.to)) {
            error_ = "cell " + std::to_string(a.to) + " cannot be reached from " +
                     std::to_string(a.from);
            return false;
        }
        // Finishes the move that orderMove() accepted. The events are read afterwards so that a
        // bonus undo or the end of the game applies to the next action.
        model_.completeMove(a.to);
        countEvents();
        ++moves_;
    }
    ++next_;
    return true;
}

// Valid means that every action could be played, not that the game ended: a log without actions is
// valid and gives the opening board. The score is taken from the replayed model; one claimed in
// the text is skipped as an unknown member.
Verification verifyGameLog(std::string_view json) {
    Verification v;
    GameLog log;
    if (!readGameLog(json, log, v.error, v.action)) return v;
    GameReplay replay(std::move(log));
    while (!replay.finished()) {
        if (!replay.step()) {
            v.error = replay.error();
            v.action = static_cast<int>(replay.nextAction());
            return v;
        }
    }
    v.valid = true;
    v.score = replay.model().scoreTotal();
    v.moves = replay.moves();
    v.undos = replay.undos();
    v.gameOver = replay.gameOver();
    v.board = replay.model().board().tableMaxtrix;
    return v;
}

std::string verificationJson(const Verification& v) {
    std::string out;
    if (!v.valid) {
        out = "{\"valid\":false,\"error\":";
        // Escaped because messages contain quotes, as in: missing member "mode".
        appendString(out, v.error);
        out += ",\"action\":";
        appendInt(out, v.action);
        out += '}';
        return out;
    }
    out = "{\"valid\":true,\"score\":";
    appendInt(out, v.score);
    out += ",\"moves\":";
    appendInt(out, v.moves);
    out += ",\"undos\":";
    appendInt(out, v.undos);
    out += ",\"gameOver\":";
    out += v.gameOver ? "true" : "false";
    out += ",\"board\":[";
    // Written row by row from the top, so entry 10 is column 1 of row 1.
    for (int i = 0; i < TOTALSLOT; ++i) {
        if (i) out += ',';
        appendInt(out, v.board[size_t(i)]);
    }
    out += "]}";
    return out;
}

// 5 March 2024 enters as 20240305. Different dates give different numbers and so different seeds.
// The result must stay the same for good, because readGameLog() compares stored daily logs with
// it.
uint32_t dailySeed(int year, int month, int day) {
    // The number YYYYMMDD through the finaliser of MurmurHash3 (a bijection of
    // 32-bit words that spreads every input bit over the whole word).
    uint32_t x = static_cast<uint32_t>(year * 10000 + month * 100 + day);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    x ^= x >> 16;
    return x;
}

// The zero padding gives the fixed width that parseDailyName() expects, as in 2024-03-05.
std::string dailyName(int year, int month, int day) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", year, month, day);
    return buf;
}

// The outputs are filled while parsing and may be set even when the result is false: "2024-13-01"
// leaves 13 in `month`.
bool parseDailyName(std::string_view text, int& year, int& month, int& day) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    // Accepts digits only, so a sign or a space within a field is refused.
    auto number = [&](size_t at, size_t len, int& out) {
        out = 0;
        for (size_t i = at; i < at + len; ++i) {
            if (text[i] < '0' || text[i] > '9') return false;
            out = out * 10 + (text[i] - '0');
        }
        return true;
    };
    if (!number(0, 4, year) || !number(5, 2, month) || !number(8, 2, day)) return false;
    // Must come before the table lookup, which needs a month of 1..12.
    if (year < 2000 || month < 1 || month > 12 || day < 1) return false;
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // For 2023-02-29 the last day is 28 and the date is refused; for 2024-02-29 it is 29 and the
    // date passes.
    const int last = days[month - 1] + (month == 2 && isLeap(year) ? 1 : 0);
    return day <= last;
}

}  // namespace Zarnel
