/*
 * Plays a batch of games on the rules alone, times it, and prints the rate and the averages as one
 * JSON line.
 */
#include "app/Bot.h"

#include <chrono>
#include <cmath>

#include <nlohmann/json.hpp>
#include <string>

#include "game/rules/GreedyBot.h"

namespace app {
namespace {

// A JSON number rounded to `digits` decimals.
std::string number(double value, int digits) {
    // One digit scales by 10, anything else by 100: 12.34 with one digit becomes 123 / 10, printed
    // as 12.3.
    const double scale = digits == 1 ? 10.0 : 100.0;
    return nlohmann::json(std::round(value * scale) / scale).dump();
}

}  // namespace

int runBot(const Options& options, std::ostream& out) {
    Zarnel::SeededRandom random(options.seed.value_or(1));
    const auto began = std::chrono::steady_clock::now();
    const Zarnel::BotGames games =
        Zarnel::playGreedyGames(options.botGames, options.botMode, random);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    // With no games played the divisor is 1, so both means come out as 0 instead of dividing by
    // zero.
    const double n = games.games > 0 ? games.games : 1;
    const double perSecond = seconds > 0 ? games.games / seconds : 0.0;
    out << "{\"games\": " << games.games << ", \"gamesPerSecond\": " << number(perSecond, 1)
        << ", \"meanScore\": " << number(static_cast<double>(games.score) / n, 2)
        << ", \"meanMoves\": " << number(static_cast<double>(games.moves) / n, 2) << "}\n";
    return 0;
}

}  // namespace app
