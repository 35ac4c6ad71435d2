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
#include <cstdint>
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
    Page top(const std::string& board, int count);
    // The page of `count` entries around the player's; nullopt when the player has none there.
    std::optional<Page> around(const std::string& board, int64_t player, int count);

private:
    template <class F>
    auto transaction(bool write, F&& body);

    DbPool& pool_;
};

}  // namespace server
