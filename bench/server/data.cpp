// Data for the service's benchmarks (bench/server/run):
//   bench_server_data logs COUNT MOVES   COUNT finished games of the greedy bot of about MOVES
//                                        moves each (the normal mode), one log a line
//   bench_server_data fill URL N         a store with N entries on board "0" (players, games
//                                        and the score counts made in bulk by SQL); prints the
//                                        public id of the player ranked in the middle
#include <cstdio>
#include <cstdlib>
#include <string>

#include "game/rules/GameLog.h"
#include "game/rules/GreedyBot.h"
#include "server/Store.h"

namespace {

int logs(int count, int moves) {
    int found = 0;
    for (uint32_t seed = 1; found < count && seed < 1000000; ++seed) {
        const Zarnel::GameLog log = Zarnel::playGreedyLog(0, seed, 100000);
        const int n = int(log.actions.size());
        if (n < moves * 8 / 10 || n > moves * 12 / 10) continue;
        std::puts(Zarnel::writeGameLog(log).c_str());
        ++found;
    }
    return found == count ? 0 : 1;
}

int fill(const std::string& url, long long n) {
    server::DbPool pool(url);
    server::Store store(pool);
    store.migrate();
    auto db = pool.take();
    const bool pg = std::string(db->kind()) == "postgresql";
    const std::string count = std::to_string(n);
    // 1..N as rows: a series in PostgreSQL, a recursive view in SQLite.
    const std::string series =
        pg ? "SELECT i FROM generate_series(1, " + count + ") i"
           : "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < " + count +
                 ") SELECT i FROM s";
    const std::string id = pg ? "'b' || lpad(i::text, 15, '0')" : "printf('b%015d', i)";
    db->begin();
    db->script("INSERT INTO players (public_id, name, country, token_hash, created) SELECT " + id +
               ", 'Bench ' || i, 'VN', 'bench' || i, 0 FROM (" + series + ") AS n");
    db->script(
        "INSERT INTO games (player, board, mode, score, moves, undos, received, log) "
        "SELECT id, '0', 0, (id * 7919) % 1000003, 100, 0, 0, '{}' FROM players "
        "WHERE public_id LIKE 'b%'");
    db->script(
        "INSERT INTO entries (board, player, score, tie, game, mode, day) "
        "SELECT board, player, score, -id, id, mode, '2027-01-01' FROM games "
        "WHERE board = '0'");
    db->script("DELETE FROM score_counts WHERE board = '0'");
    for (int level = 0; level < 4; ++level) {
        const std::string bucket = "score >> " + std::to_string(6 * level);
        std::string sql = "INSERT INTO score_counts (board, level, bucket, n) SELECT board, ";
        sql += std::to_string(level);
        sql += ", ";
        sql += bucket;
        sql += ", COUNT(*) FROM entries WHERE board = '0' GROUP BY board, ";
        sql += bucket;
        db->script(sql);
    }
    db->commit();
    if (pg) db->script("ANALYZE");
    // The player in the middle of the board.
    const server::Rows mid = db->run(
        "SELECT p.public_id FROM entries e JOIN players p ON p.id = e.player WHERE e.board = '0' "
        "ORDER BY e.score DESC, e.tie DESC LIMIT 1 OFFSET ?",
        {int64_t(n / 2)});
    std::puts(mid.text(0, 0).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string what = argc > 1 ? argv[1] : "";
    try {
        if (what == "logs" && argc == 4) return logs(std::atoi(argv[2]), std::atoi(argv[3]));
        if (what == "fill" && argc == 4) return fill(argv[2], std::atoll(argv[3]));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bench_server_data: %s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "usage: bench_server_data logs COUNT MOVES | fill URL N\n");
    return 2;
}
