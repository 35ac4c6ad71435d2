#pragma once
// What the service keeps: players (with the hash of their token), every
// accepted game with its log, and per board one entry per player. Both stores
// (SQLite, PostgreSQL) run the same SQL and the same migrations.
//
// Ranks come from counts of entries per score bucket kept beside the entries
// (buckets of 1, 64, 4096 and 262144 points), so a rank costs a few short
// index ranges whatever the size of the board. Rank order: the higher score,
// and between equal scores the earlier game.
//
// Every call is one transaction: it is stored whole or not at all. Calls may
// run on many threads and in many processes on one PostgreSQL at once.
// Games that arrive while another thread is writing are stored together in
// its next transaction (a commit waits for the disk, so one commit for many
// games is what lets submissions outrun the disk's flushes); each is answered
// once that transaction has committed.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "server/Db.h"

namespace server {

struct Player {
    int64_t key = 0;  // the store's own number
    std::string id;   // the public id
};

struct Entry {
    int64_t rank = 0;
    std::string player;  // public id
    std::string name;
    std::string country;
    int level = 0;  // the game's mode
    int64_t score = 0;
    std::string date;  // YYYY-MM-DD
};

struct Page {
    int64_t total = 0;
    std::vector<Entry> entries;
};

struct GameRecord {
    int64_t player = 0;  // Player::key
    std::string board;
    bool daily = false;  // the player's first game on a daily board counts, later ones do not
    int mode = 0;
    int64_t score = 0;
    int moves = 0;
    int undos = 0;
    std::string date;      // YYYY-MM-DD the entry shows
    int64_t received = 0;  // Unix seconds
    std::string log;
};

struct Submitted {
    int64_t rank = 0;   // the player's rank on the board afterwards
    bool best = false;  // this game is now the player's entry
};

class Store {
public:
    explicit Store(DbPool& pool) : pool_(pool) {}

    // Brings the schema to the newest version; safe when several processes start at once.
    void migrate();
    // The newest schema version.
    static int schemaVersion();

    std::string kind();
    Player createPlayer(const std::string& name, const std::string& country,
                        const std::string& tokenHash, int64_t now);
    std::optional<Player> playerByToken(const std::string& tokenHash);
    std::optional<int64_t> playerKey(const std::string& id);
    void rename(int64_t key, const std::string& name);

    Submitted submit(const GameRecord& game);
    // The largest number of games stored in one transaction so far.
    size_t largestBatch() const { return largestBatch_; }
    Page top(const std::string& board, int count);
    // The page of `count` entries around the player's; nullopt when the player has none there.
    std::optional<Page> around(const std::string& board, int64_t player, int count);

private:
    // How a call reaches the store: a write transaction, a read-only snapshot, or one statement
    // (which sees one snapshot by itself).
    enum class Access { write, read, statement };
    template <class F>
    auto transaction(Access access, F&& body);

    struct Pending {
        const GameRecord* game;
        Submitted result;
        std::exception_ptr error;
        bool finished = false;
    };
    // Stores one batch, setting each game's result or error.
    void store(const std::vector<Pending*>& batch);

    DbPool& pool_;
    // The games waiting for a transaction. One waiting thread at a time writes a batch (its
    // own game and those queued before it) and wakes the others.
    std::mutex queueMutex_;
    std::condition_variable wake_;
    std::deque<Pending*> queue_;
    bool writing_ = false;
    size_t largestBatch_ = 0;
};

}  // namespace server
