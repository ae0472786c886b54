/*
 * Turns the outcomes of played games into figures and renders those as a text table or as JSON.
 * Summarise walks once through the games of a level, counts them and collects their values, and
 * passes the values to QuartilesOf; Table and ToJson then format the finished summaries without
 * further reckoning on the games. PickLevels serves the other end, before a game is played, and
 * narrows the map's levels to those asked for. No state is kept between calls.
 */
#include "balance/balance_report.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <stdexcept>

namespace varelon {
namespace {

// Interpolates between the two neighbours of a place counted from 0 to the last index. For 10, 20,
// 30, 40 and a fraction of 0.25 the place is 0.25 * 3 = 0.75, which gives 10 + 10 * 0.75 = 17.5.
// The values must be sorted and not empty, as size() - 1 would wrap around for none.
double At(const std::vector<double>& sorted, double fraction) {
    const double place = fraction * static_cast<double>(sorted.size() - 1);
    const auto below = static_cast<std::size_t>(std::floor(place));
    // For a single value the place is already the last index, so the upper neighbour is held
    // inside the vector.
    const std::size_t above = std::min(below + 1, sorted.size() - 1);
    const double weight = place - static_cast<double>(below);
    return sorted[below] + (sorted[above] - sorted[below]) * weight;
}

std::string Shown(const std::optional<Quartiles>& quartiles) {
    if (!quartiles) return "-";
    return fmt::format("{:.0f}/{:.0f}/{:.0f}", quartiles->lower, quartiles->median, quartiles->upper);
}

Json ToJson(const std::optional<Quartiles>& quartiles) {
    if (!quartiles) return nullptr;
    return Json::Object{{"q1", quartiles->lower},
                        {"median", quartiles->median},
                        {"q3", quartiles->upper},
                        {"max", quartiles->highest}};
}

} // namespace

// Works on a copy of its own, as it sorts the values. The check for none keeps the precondition of
// At.
std::optional<Quartiles> QuartilesOf(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::ranges::sort(values);
    return Quartiles{At(values, 0.25), At(values, 0.5), At(values, 0.75), values.back()};
}

// A game with an error adds a line to the failures and counts nowhere else. Of 10 games with 2
// failures and 4 wins, games is 8, the win rate is 4 / 8 = 0.5, and the star shares are parts of
// the 4 wins.
LevelSummary Summarise(const MapLevel& level, const std::vector<PlayedGame>& games) {
    LevelSummary summary{.level = level};
    std::vector<double> movesLeft;
    std::vector<double> scores;
    std::array<int, 3> stars{};
    for (const PlayedGame& game : games) {
        const GameOutcome& outcome = game.outcome;
        if (!outcome.error.empty()) {
            summary.failures.push_back(fmt::format("seed {}: {}", game.seed, outcome.error));
            continue;
        }
        ++summary.games;
        scores.push_back(static_cast<double>(outcome.score));
        if (!outcome.won) continue;
        ++summary.wins;
        movesLeft.push_back(outcome.movesLeft);
        if (outcome.stars >= 1 && outcome.stars <= 3) ++stars[static_cast<std::size_t>(outcome.stars - 1)];
    }
    // Without a finished game the rate keeps its 0 instead of dividing by zero; the star shares do
    // the same without a win.
    if (summary.games > 0) summary.winRate = static_cast<double>(summary.wins) / summary.games;
    for (std::size_t star = 0; star < stars.size(); ++star) {
        if (summary.wins > 0) summary.stars[star] = static_cast<double>(stars[star]) / summary.wins;
    }
    summary.movesLeft = QuartilesOf(std::move(movesLeft));
    summary.score = QuartilesOf(std::move(scores));
    return summary;
}

std::string Table(const std::vector<LevelSummary>& levels) {
    constexpr auto kRow = "{:>3} {:<14} {:>5} {:>8} {:>14} {:>20} {:>5} {:>5} {:>5} {:>6}\n";
    std::string table = fmt::format(kRow, "#", "level", "games", "win rate", "moves left", "score", "1*",
                                    "2*", "3*", "failed");
    const auto share = [](double part) { return fmt::format("{:.0f}%", part * 100); };
    for (const LevelSummary& level : levels) {
        table += fmt::format(kRow, level.level.number, level.level.name, level.games, share(level.winRate),
                             Shown(level.movesLeft), Shown(level.score), share(level.stars[0]),
                             share(level.stars[1]), share(level.stars[2]), level.failures.size());
    }
    table += "moves left (of the wins) and score: lower quartile/median/upper quartile; stars: share of the "
             "wins\n";
    return table;
}

Json ToJson(const std::vector<LevelSummary>& levels) {
    Json list = Json::Array();
    for (const LevelSummary& level : levels) {
        Json failures = Json::Array();
        for (const std::string& failure : level.failures)
            failures.Append(failure);
        list.Append(Json::Object{
            {"level", Json::Object{{"name", level.level.name}, {"number", level.level.number}}},
            {"win_rate", level.winRate},
            {"games", level.games},
            {"wins", level.wins},
            {"moves_left", ToJson(level.movesLeft)},
            {"score", ToJson(level.score)},
            {"stars", Json::Object{{"1", level.stars[0]}, {"2", level.stars[1]}, {"3", level.stars[2]}}},
            {"failures", std::move(failures)},
        });
    }
    return list;
}

std::vector<MapLevel> PickLevels(const std::vector<MapLevel>& levels, std::string_view words) {
    std::set<int> picked;
    std::size_t at = 0;
    // Steps from separator to separator. In "3, 7" the comma and the space enclose an empty word,
    // which is skipped. The last word runs to the end of the text, and at then lies past it, which
    // ends the loop.
    while (at < words.size()) {
        const std::size_t end = std::min(words.find_first_of(", ", at), words.size());
        const std::string_view word = words.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        int number = 0;
        const auto [past, fault] = std::from_chars(word.data(), word.data() + word.size(), number);
        // A word has to be a number to its last character to count as one: 12a, or a number too
        // large for an int, is looked up as a name.
        const bool isNumber = fault == std::errc() && past == word.data() + word.size();
        const auto found = std::ranges::find_if(levels, [&](const MapLevel& level) {
            return isNumber ? level.number == number : level.name == word;
        });
        if (found == levels.end())
            throw std::invalid_argument(fmt::format("No level on the map is called {}.", word));
        // A set of numbers, so a level picked both by name and by number comes out once.
        picked.insert(found->number);
    }
    if (picked.empty()) return levels;
    std::vector<MapLevel> chosen;
    for (const MapLevel& level : levels) {
        if (picked.contains(level.number)) chosen.push_back(level);
    }
    return chosen;
}

} // namespace varelon
