// Two tabs of the browser game on one storage, with the browser store's own
// code (JsonPrefStore) over a shared set of texts, as localStorage is shared.
// In random order the playing tab makes moves (each flushed and so
// acknowledged), hands the game to the other tab, is killed without a flush,
// or finds its text damaged from outside; the tab that let go keeps trying to
// store an older game and a lower best, half of the time past the page's gate
// (as where locks and storage events are missing). After every step the
// stored text must hold the last acknowledged move and the highest best.
//
//   two_tabs [--rounds N] [--steps N] [--seed N]
// Prints one line of figures; exits 1 when a game was lost, replaced by an
// older one, or a best went down.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "backends/common/JsonPrefStore.h"
#include "engine/util/Log.h"

namespace {

struct Texts {
    std::map<std::string, std::string> byName;
};

// One tab's view of the shared storage; `mayWrite` is the page's gate.
class TabStorage final : public engine::TextStorage {
public:
    TabStorage(Texts& texts, const bool& mayWrite) : texts_(texts), mayWrite_(mayWrite) {}
    std::optional<std::string> load(const std::string& name) override {
        auto it = texts_.byName.find(name);
        if (it == texts_.byName.end()) return std::nullopt;
        return it->second;
    }
    bool save(const std::string& name, const std::string& text) override {
        if (!mayWrite_) return false;
        texts_.byName[name] = text;
        return true;
    }

private:
    Texts& texts_;
    const bool& mayWrite_;
};

struct Tab {
    bool mayWrite = false;
    std::unique_ptr<engine::PrefStore> store;
};

struct Figures {
    long rounds = 0, moves = 0, handovers = 0, crashes = 0, damaged = 0, restored = 0;
    long staleTried = 0, staleRefused = 0, pastTheGate = 0;
    long lost = 0, lowered = 0;
};

}  // namespace

int main(int argc, char** argv) {
    long rounds = 200, steps = 60;
    unsigned seed = 1;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--rounds")) rounds = std::atol(argv[i + 1]);
        if (!std::strcmp(argv[i], "--steps")) steps = std::atol(argv[i + 1]);
        if (!std::strcmp(argv[i], "--seed")) seed = static_cast<unsigned>(std::atol(argv[i + 1]));
    }
    engine::log::setStderr(false);
    std::mt19937 rng(seed);
    auto chance = [&](int percent) { return static_cast<int>(rng() % 100) < percent; };
    Figures f;
    for (long r = 0; r < rounds; ++r) {
        ++f.rounds;
        Texts texts;
        Tab tabs[2];
        int owner = 0;
        long acknowledgedMove = 0;
        int acknowledgedBest = 0, score = 0;
        auto open = [&](Tab& t) {
            t.mayWrite = true;
            t.store = engine::openJsonPrefStore(std::make_unique<TabStorage>(texts, t.mayWrite));
            if (!t.store->recovered().empty()) ++f.restored;
            // What the tab starts from must be what was acknowledged last.
            if (t.store->getString("slot0", "move 0") != "move " + std::to_string(acknowledgedMove))
                ++f.lost;
            if (t.store->getInt("best_0", 0) < acknowledgedBest) ++f.lowered;
        };
        open(tabs[owner]);
        for (long s = 0; s < steps; ++s) {
            Tab& playing = tabs[owner];
            Tab& other = tabs[1 - owner];
            const int what = static_cast<int>(rng() % 100);
            if (what < 60) {
                // A move: the score goes up or starts again; the best only goes up.
                score = chance(10) ? 0 : score + static_cast<int>(rng() % 50);
                playing.store->setString("slot0", "move " + std::to_string(acknowledgedMove + 1));
                playing.store->raiseInt("best_0", score);
                if (playing.store->flush()) {
                    ++acknowledgedMove;
                    acknowledgedBest = std::max(acknowledgedBest, score);
                    ++f.moves;
                }
            } else if (what < 75) {
                // The other tab is chosen: this one stores what it holds and lets go.
                if (playing.store->flush() && playing.store->hasKey("slot0"))
                    acknowledgedBest = std::max(acknowledgedBest, playing.store->getInt("best_0"));
                playing.mayWrite = false;
                open(other);
                owner = 1 - owner;
                ++f.handovers;
            } else if (what < 85) {
                // The tab that let go still writes: an older game, a lower best.
                if (!other.store) continue;
                ++f.staleTried;
                const bool pastGate = chance(50);
                if (pastGate) {
                    other.mayWrite = true;
                    ++f.pastTheGate;
                }
                other.store->setString("slot0", "move 0");
                other.store->setInt("best_0", 0);
                const std::string before = texts.byName[""];
                // Refused, or nothing of it stored (it held those values already).
                if (!other.store->flush() || texts.byName[""] == before) ++f.staleRefused;
                other.mayWrite = false;
            } else if (what < 93) {
                // Killed without a flush; the tab is opened again.
                playing.store->setString("slot0", "never acknowledged");
                playing.store.reset();
                open(playing);
                ++f.crashes;
            } else {
                // The stored text damaged from outside; the playing tab is
                // reloaded now or plays on over it.
                std::string& text = texts.byName[""];
                text.resize(text.size() / 2);
                ++f.damaged;
                if (chance(50)) {
                    playing.store.reset();
                    open(playing);
                }
            }
            auto check = [&]() {
                // A reader that may not write, so that it does not take the game over.
                static const bool readOnly = false;
                auto reader =
                    engine::openJsonPrefStore(std::make_unique<TabStorage>(texts, readOnly));
                if (reader->getString("slot0", "move 0") !=
                    "move " + std::to_string(acknowledgedMove))
                    ++f.lost;
                if (reader->getInt("best_0", 0) < acknowledgedBest) ++f.lowered;
            };
            check();
        }
    }
    std::printf(
        "two tabs: %ld rounds, %ld moves, %ld handovers, %ld kills, %ld damaged texts "
        "(%ld restored from the last good copy), %ld of %ld stale writes refused (%ld past the "
        "page's gate), %ld lost or older games, %ld lowered bests\n",
        f.rounds, f.moves, f.handovers, f.crashes, f.damaged, f.restored, f.staleRefused,
        f.staleTried, f.pastTheGate, f.lost, f.lowered);
    return f.lost == 0 && f.lowered == 0 && f.staleRefused == f.staleTried ? 0 : 1;
}
