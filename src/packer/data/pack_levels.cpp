/*
 * Turns a level drawn as rows of characters into the board data that the game reads, and refuses
 * faulty boards. For each asset in the PuzzleBoard folder, ExpandLevel replaces "level" with
 * "data", and CheckCells then examines "data", whether generated or written by hand. ExpandLevel
 * reads the grid before the goals, because that fills the Counts that the goals are checked
 * against. Rows are written top first, while cells are addressed with y from the bottom; Layer
 * converts between the two.
 */
#include "packer/pack_error.h"
#include "packer/steps.h"

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

// A level is written as rows of characters; this step turns them into the cells, spawn lists and goals that
// the game reads, and refuses a level that cannot be played as written. The numbers below are the game's own
// encoding of tiles and goals, which the packer cannot include.

namespace varelon {
namespace {

constexpr int kMaxColumns = 9;
constexpr int kMaxLife = 7;

enum : std::uint32_t {
    kEmpty = 0,
    kBasic = 1,
    kPlate = 128,
    kTrash = 256,
    kMultiplier = 512,
    kDropstacle = 1024,
    kIceCream = 32896,
    kHomework = 33280,
    kCollectItem = 33792,
};
constexpr std::uint32_t kObstacleColor = 128;
constexpr std::uint32_t kJail = 1;
constexpr std::uint32_t kLockbox = 17;
// These two number the decorator of a slot and the two above that of a tile, so kJail and kBarrier
// can share the value 1.
constexpr std::uint32_t kBarrier = 1;
constexpr std::uint32_t kFog = 2;

struct Cell {
    std::uint32_t color = 0;
    std::uint32_t type = kEmpty;
    /// A tile of the level's spawn list, rather than a fixed one.
    bool spawned = false;
};

// '?' is of the basic type but has no colour: it can be held like a plain tile, while `spawned`
// keeps it out of the search for runs. A new character must also be added to the message in
// ExpandLevel that lists them.
const std::map<char, Cell> kTiles = {
    {'?', {0, kBasic, true}},
    {'.', {0, kEmpty}},
    {'R', {1, kBasic}},
    {'K', {2, kBasic}},
    {'G', {4, kBasic}},
    {'P', {8, kBasic}},
    {'O', {16, kBasic}},
    {'Y', {32, kBasic}},
    {'#', {kObstacleColor, kPlate}},
    {'T', {kObstacleColor, kTrash}},
    {'M', {kObstacleColor, kMultiplier}},
    {'H', {kObstacleColor, kHomework}},
    {'I', {kObstacleColor, kIceCream}},
    {'D', {0, kDropstacle}},
    {'C', {0, kCollectItem}},
};

// CheckGoal and ReadPuzzleGoal compare against these numbers directly, so a change here must be
// made there too.
const std::map<std::string, int> kObjectives = {{"None", 0},      {"Score", 1},    {"EnemyBattle", 2},
                                                {"Jailbreak", 3}, {"IceCream", 4}, {"Glaze", 5},
                                                {"Homework", 6},  {"ItemDrop", 7}};

// The letters and values must agree with the coloured tiles in kTiles, or a spawned tile and a
// fixed one of the same letter would differ in colour.
const std::map<char, std::uint32_t> kColors = {{'R', 1}, {'K', 2}, {'G', 4}, {'P', 8}, {'O', 16}, {'Y', 32}};

Json TileData(std::uint32_t color, std::uint32_t type, std::uint32_t decorator, int life) {
    Json tile = Json::Object();
    tile.Set("tileColor", Json(static_cast<std::int64_t>(color)));
    tile.Set("specialType", Json(static_cast<std::int64_t>(type)));
    tile.Set("decorator", Json(static_cast<std::int64_t>(decorator)));
    tile.Set("tileLife", Json(life));
    return tile;
}

// Callers pass a weight of 1, which makes the entries of a list equal to one another.
Json Weighted(Json tile, double weight) {
    Json entry = Json::Object();
    entry.Set("tileData", std::move(tile));
    entry.Set("weight", Json(weight));
    return entry;
}

/// One layer of the level: rows of characters, the top row first, all as wide as the first.
class Layer {
public:
    Layer(const Json* rows, std::string field, int width, int height) : field(std::move(field)) {
        // A layer that the level leaves out stays without lines, and Present() is then false.
        if (!rows) return;
        // The plain name `field` is the parameter here, which the move has emptied; the member
        // needs this->.
        if (!rows->IsArray()) throw PackError("\"{}\" is a list of rows", this->field);
        if (static_cast<int>(rows->Size()) != height) {
            throw PackError("\"{}\" has {} rows, but the level is {} high", this->field, rows->Size(),
                            height);
        }
        for (std::size_t line = 0; line < rows->Size(); ++line) {
            const std::string& text = (*rows)[line].AsString();
            // The size counts bytes, so a character outside ASCII counts as more than one cell.
            if (static_cast<int>(text.size()) != width) {
                throw PackError("\"{}\" line {} has {} cells, but the level is {} wide", this->field,
                                line + 1, text.size(), width);
            }
            lines.push_back(text);
        }
    }

    bool Present() const {
        return !lines.empty();
    }

    /// x from the left, y from the bottom.
    char At(int x, int y) const {
        // With three rows, y = 0 reads lines[2], the bottom row, and y = 2 reads lines[0]. Nothing
        // is checked here: the layer must be present and the cell on the board, or the index runs
        // out of range.
        return lines[lines.size() - 1 - static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
    }

    std::string Where(int x, int y) const {
        return fmt::format("\"{}\" line {} column {}", field, lines.size() - static_cast<std::size_t>(y),
                           x + 1);
    }

private:
    std::string field;
    std::vector<std::string> lines;
};

int ReadLife(const Layer& lives, int x, int y) {
    // A missing layer and a '.' both mean the default life of 1.
    if (!lives.Present() || lives.At(x, y) == '.') return 1;
    const char digit = lives.At(x, y);
    // Digits are consecutive characters, so '0' + 7 is '7', and '5' gives a life of 5 below.
    if (digit < '1' || digit > '0' + kMaxLife) {
        throw PackError("{}: a life is 1 to {}, not '{}'", lives.Where(x, y), kMaxLife, digit);
    }
    return digit - '0';
}

Json ReadSpawnList(const Json& level) {
    Json list = Json::Array();
    const Json* spawn = level.Find("spawn");
    // Without "spawn" the list holds all six colours.
    const std::string colors = spawn ? spawn->AsString() : "RKGPOY";
    std::set<char> seen;
    for (const char symbol : colors) {
        const auto color = kColors.find(symbol);
        if (color == kColors.end())
            throw PackError("\"level.spawn\" holds colours R K G P O Y, not '{}'", symbol);
        // A repeated colour is dropped and does not raise its weight. "RRG" therefore counts as
        // two colours and is refused below.
        if (!seen.insert(symbol).second) continue;
        list.Append(Weighted(TileData(color->second, kBasic, 0, 1), 1));
    }
    if (seen.size() < 3) {
        throw PackError("\"level.spawn\" has {} colours; a board needs at least three, or it never settles",
                        seen.size());
    }
    return list;
}

// Three fixed tiles of one colour in a line would break before the player's first move.
void RefuseAuthoredRuns(const std::vector<std::vector<Cell>>& cells, const Layer& rows) {
    const int width = static_cast<int>(cells.size());
    const int height = width ? static_cast<int>(cells[0].size()) : 0;
    // Returns 0 for whatever cannot be part of a run: empty cells, obstacles and spawned tiles.
    // Obstacles share one colour number, so without the test of the type three plates in a line
    // would be refused.
    const auto fixedColor = [&](int x, int y) -> std::uint32_t {
        const Cell& cell = cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)];
        return cell.type == kBasic && !cell.spawned ? cell.color : 0;
    };
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const std::uint32_t color = fixedColor(x, y);
            if (color == 0) continue;
            // Looking right and up is enough, because a run is found from its leftmost or lowest
            // tile. The bounds are tested first, so that fixedColor is not called outside the
            // board.
            const bool across =
                x + 2 < width && fixedColor(x + 1, y) == color && fixedColor(x + 2, y) == color;
            const bool up = y + 2 < height && fixedColor(x, y + 1) == color && fixedColor(x, y + 2) == color;
            if (across || up) {
                throw PackError(
                    "{}: three fixed tiles of one colour make a run before the first move; change one",
                    rows.Where(x, y));
            }
        }
    }
}

// Turns the objective's name into its number and fills in a missing goalValue as 0. CheckGoal and
// ReadPuzzleGoal expect this form, not the author's. `field` serves only the error message.
Json ReadGoal(const Json& goal, std::string_view field) {
    Json result = Json::Object();
    const std::string objective = goal["objective"].AsString();
    const auto known = kObjectives.find(objective);
    if (known == kObjectives.end())
        throw PackError("\"{}.objective\": no objective \"{}\"", field, objective);
    result.Set("objective", Json(known->second));
    result.Set("goalValue", Json(goal.Find("goalValue") ? goal["goalValue"].AsInt64() : std::int64_t{0}));
    if (const Json* sprite = goal.Find("displaySprite")) result.Set("displaySprite", *sprite);
    if (const Json* battle = goal.Find("enemyBattle")) result.Set("enemyBattle", *battle);
    return result;
}

// What the starting board holds, filled cell by cell in ExpandLevel. ReadJail and ReadGlaze add to
// the first two, and the loop itself counts the tile types.
struct Counts {
    int lockboxes = 0;
    int barriers = 0;
    std::map<std::uint32_t, int> types;
};

void CheckGoal(const Json& goal, const Counts& counts, std::string_view field) {
    const int objective = goal["objective"].AsInt();
    const std::int64_t value = goal["goalValue"].AsInt64();
    const auto countOf = [&counts](std::uint32_t type) {
        const auto found = counts.types.find(type);
        return found == counts.types.end() ? 0 : found->second;
    };

    // Score and EnemyBattle are met by reaching a value, so they need one. The objectives below
    // are met by clearing things off the board.
    if ((objective == 1 || objective == 2) && value == 0) {
        throw PackError(
            "\"{}.goalValue\" is 0, so the goal can never be met; give a score or the enemy's health", field);
    }
    // Objective number, then how many of its targets the board starts with and how to write one. A
    // "Homework" goal is 6, so a board without any 'H' gives 0 and is refused. "None" has no entry
    // and passes.
    const std::map<int, std::pair<int, const char*>> targets = {
        {3, {counts.lockboxes, "lockbox ('l' in \"level.jails\")"}},
        {4, {countOf(kIceCream), "ice cream ('I')"}},
        {5, {counts.barriers, "glaze (a life in \"level.glaze\")"}},
        {6, {countOf(kHomework), "homework ('H')"}},
        {7, {countOf(kCollectItem), "item ('C')"}},
    };
    if (const auto target = targets.find(objective); target != targets.end() && target->second.first == 0) {
        throw PackError("\"{}\": the starting board has no {}, so the goal is met before the first move",
                        field, target->second.second);
    }
}

// The jail or lockbox that holds the cell's tile, or 0.
std::uint32_t ReadJail(const Layer& jails, int x, int y, const Cell& cell, Counts& counts) {
    if (!jails.Present() || jails.At(x, y) == '.') return 0;
    const char mark = jails.At(x, y);
    if (mark != 'j' && mark != 'l')
        throw PackError("{}: 'j' is a jail, 'l' a lockbox, not '{}'", jails.Where(x, y), mark);
    // '?' passes as well, since its type is kBasic; ExpandLevel then puts the decorator on each
    // colour it may become.
    if (cell.type != kBasic && cell.type != kTrash) {
        throw PackError("{}: only plain tiles and trash can be held", jails.Where(x, y));
    }
    const std::uint32_t decorator = mark == 'j' ? kJail : kLockbox;
    // Only lockboxes are counted, because a "Jailbreak" goal is checked against them and not
    // against plain jails.
    if (decorator == kLockbox) ++counts.lockboxes;
    return decorator;
}

// The glaze or fog that lies on the cell, as a slot's decorator; an empty object when there is none.
Json ReadGlaze(const Layer& glaze, int x, int y, Counts& counts) {
    Json slotDecorator = Json::Object();
    // ExpandLevel recognises the empty object by its lack of "decoratorType".
    if (!glaze.Present() || glaze.At(x, y) == '.') return slotDecorator;
    const char mark = glaze.At(x, y);
    // Fog has a fixed life of 1 and is not counted as a barrier, so it does not satisfy the check
    // of a "Glaze" goal.
    if (mark == 'f') {
        slotDecorator.Set("decoratorType", Json(static_cast<std::int64_t>(kFog)));
        slotDecorator.Set("life", Json(1));
        return slotDecorator;
    }
    if (mark < '1' || mark > '0' + kMaxLife) {
        throw PackError("{}: glaze has a life of 1 to {}, or 'f' for fog, not '{}'", glaze.Where(x, y),
                        kMaxLife, mark);
    }
    slotDecorator.Set("decoratorType", Json(static_cast<std::int64_t>(kBarrier)));
    slotDecorator.Set("life", Json(mark - '0'));
    ++counts.barriers;
    return slotDecorator;
}

// The level's goals, stars, turns and kind of game, checked against what the starting board holds.
Json ReadPuzzleGoal(const DataAsset& asset, const Json& level, const Counts& counts) {
    const Json* goals = level.Find("goals");
    if (!goals || !goals->IsArray() || goals->Size() == 0 || goals->Size() > 2) {
        throw PackError("\"level.goals\" lists one or two goals");
    }
    Json primary = ReadGoal((*goals)[0], "level.goals[0]");
    // The second goal is written even when the level has one, as objective 0 with a value of 0.
    // The empty field name cannot show up in a message, since "None" is a known objective.
    Json secondary = goals->Size() > 1 ? ReadGoal((*goals)[1], "level.goals[1]")
                                       : ReadGoal(Json::Parse(R"({"objective": "None"})"), "");
    CheckGoal(primary, counts, "level.goals[0]");
    if (goals->Size() > 1) CheckGoal(secondary, counts, "level.goals[1]");

    // Either goal may be the battle. The test needs the numbers that ReadGoal has put in place of
    // the names.
    const bool battle = primary["objective"].AsInt() == 2 || secondary["objective"].AsInt() == 2;
    const Json* friendly = asset.fields.Find("FriendlyData");
    if (friendly && friendly->IsString() && !friendly->AsString().empty() && !battle) {
        throw PackError(
            "\"FriendlyData\" names a hero, but no goal is an \"EnemyBattle\"; drop one or add the other");
    }

    Json stars = Json::Object();
    const Json* starList = level.Find("stars");
    if (!starList || !starList->IsArray() || starList->Size() != 3)
        throw PackError("\"level.stars\" lists three scores");
    // The scores are copied unchecked; ServerLevel later refuses one that is not an unsigned
    // number.
    stars.Set("star1", (*starList)[0]);
    stars.Set("star2", (*starList)[1]);
    stars.Set("star3", (*starList)[2]);

    Json goal = Json::Object();
    const Json* time = level.Find("time");
    // 1 is a timed game, 0 one that is not; an absent "time" counts as false.
    goal.Set("gameType", Json(time && time->AsBool() ? 1 : 0));
    const int turns = level.Find("turns") ? level["turns"].AsInt() : 0;
    if (turns < 0 || turns > 255) throw PackError("\"level.turns\" is 0 (no limit) to 255, not {}", turns);
    goal.Set("turnCount", Json(turns));
    goal.Set("scoreThreshold", std::move(stars));
    goal.Set("primaryGoal", std::move(primary));
    goal.Set("secondaryGoal", std::move(secondary));
    return goal;
}

// Replaces the field "level" with the "data" it describes. An asset without "level" is left alone,
// and a level that is refused keeps its fields, since they change only in the last two lines.
void ExpandLevel(DataAsset& asset) {
    const Json* source = asset.fields.Find("level");
    if (!source) return;
    // A copy, so that what is read below does not point into asset.fields, which the end of this
    // method changes.
    const Json level = *source;

    const Json* rowsField = level.Find("rows");
    if (!rowsField || !rowsField->IsArray() || rowsField->Size() == 0) {
        throw PackError("\"level.rows\" lists the rows of the board, the top row first");
    }
    const int height = static_cast<int>(rowsField->Size());
    // The first row sets the width, and the Layer constructor holds the other rows and the other
    // layers to it.
    const int width = static_cast<int>((*rowsField)[0].AsString().size());
    if (width > kMaxColumns) {
        throw PackError("\"level.rows\" is {} wide, but the board camera shows at most {} columns", width,
                        kMaxColumns);
    }
    if (width < 3 || height < 3)
        throw PackError("\"level.rows\" is {} × {}; a board is at least 3 × 3", width, height);

    const Layer rows(rowsField, "level.rows", width, height);
    const Layer lives(level.Find("lives"), "level.lives", width, height);
    const Layer jails(level.Find("jails"), "level.jails", width, height);
    const Layer glaze(level.Find("glaze"), "level.glaze", width, height);

    const Json spawnList = ReadSpawnList(level);
    // Indexed by column first, cells[x][y], with y from the bottom.
    std::vector<std::vector<Cell>> cells(static_cast<std::size_t>(width),
                                         std::vector<Cell>(static_cast<std::size_t>(height)));
    Counts counts;
    Json slots = Json::Array();

    // Goes column by column from the left, each from the bottom up. The slots are written in that
    // order, and of several faults the first in that order is reported.
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y) {
            const auto tile = kTiles.find(rows.At(x, y));
            if (tile == kTiles.end()) {
                throw PackError("{}: no tile '{}'; use ? . R K G P O Y # T M H I D C", rows.Where(x, y),
                                rows.At(x, y));
            }
            const Cell cell = tile->second;
            cells[static_cast<std::size_t>(x)][static_cast<std::size_t>(y)] = cell;
            // Read for empty cells too, so a wrong character in "level.lives" is refused wherever
            // it stands.
            const int life = ReadLife(lives, x, y);

            const std::uint32_t decorator = ReadJail(jails, x, y, cell, counts);

            Json slot = Json::Object();
            slot.Set("x", Json(x));
            slot.Set("y", Json(y));
            // A '?' that nothing holds needs no tile of its own and gets spawnType 0; other cells
            // get 1.
            const bool plainSpawn = cell.spawned && decorator == 0;
            slot.Set("spawnType", Json(plainSpawn ? 0 : 1));
            Json weights = Json::Array();
            if (cell.spawned && decorator != 0) {
                // A held '?' lists each spawn colour with the decorator on it. With a spawn of
                // "RKG" and a jail that makes three entries, of colours 1, 2 and 4, each with
                // decorator 1.
                for (const Json& entry : spawnList.AsArray()) {
                    weights.Append(Weighted(
                        TileData(entry["tileData"]["tileColor"].AsUInt64() & 255, kBasic, decorator, life),
                        1));
                }
            } else if (!cell.spawned && cell.type != kEmpty) {
                // A fixed tile is a list with one entry. A '.' reaches neither branch and keeps an
                // empty list with spawnType 1, which sets it apart from a free '?'.
                weights.Append(Weighted(TileData(cell.color, cell.type, decorator, life), 1));
            }
            slot.Set("tileSpawnWeights", std::move(weights));

            // Unlike a jail, glaze or fog may lie on any cell, even an empty one.
            slot.Set("decorator", ReadGlaze(glaze, x, y, counts));
            ++counts.types[cell.type];

            // A free '?' without glaze or fog says nothing of its own and is left out. On a board
            // of 3 × 3 with eight of those and one 'R', initialSpawns has one slot.
            if (!plainSpawn || slot["decorator"].Contains("decoratorType")) slots.Append(std::move(slot));
        }
    }
    // Waits until the whole grid is read, since it looks at neighbours to the right and above.
    RefuseAuthoredRuns(cells, rows);

    // Must follow the loop: with counts still at zero, a "Homework" goal would be refused on a
    // board full of it.
    Json goal = ReadPuzzleGoal(asset, level, counts);

    Json data = Json::Object();
    data.Set("gridWidth", Json(width));
    data.Set("gridHeight", Json(height));
    data.Set("puzzleGoal", std::move(goal));
    data.Set("initialSpawns", std::move(slots));
    data.Set("tileSpawnWeights", spawnList);
    // Replaces any "data" that the asset had beside "level". CheckCells reads this member next.
    asset.fields.Set("data", std::move(data));
    asset.fields.Remove("level");
}

// An absent key reads as zero, as the game reads it.
std::int64_t IntOr0(const Json& object, std::string_view key) {
    const Json* member = object.Find(key);
    return member && !member->IsNull() ? member->AsInt64() : 0;
}

// The same checks on cells that were written out by hand.
void CheckCells(const DataAsset& asset) {
    const Json* data = asset.fields.Find("data");
    // Without "initialSpawns" there are no cells to check, and the grid's width goes unchecked
    // too.
    if (!data || !data->Contains("initialSpawns")) return;
    const std::int64_t width = IntOr0(*data, "gridWidth");
    const std::int64_t height = IntOr0(*data, "gridHeight");
    if (width > kMaxColumns)
        throw PackError("\"data.gridWidth\" is {}, but the board camera shows at most {} columns", width,
                        kMaxColumns);

    std::set<std::pair<std::int64_t, std::int64_t>> seen;
    const Json& slots = (*data)["initialSpawns"];
    for (std::size_t index = 0; index < slots.Size(); ++index) {
        const std::int64_t x = IntOr0(slots[index], "x");
        const std::int64_t y = IntOr0(slots[index], "y");
        // An absent gridWidth or gridHeight reads as 0, which puts any listed cell outside the
        // board.
        if (x < 0 || y < 0 || x >= width || y >= height) {
            throw PackError("\"data.initialSpawns\"[{}] is the cell ({}, {}), outside the {} × {} board",
                            index, x, y, width, height);
        }
        if (!seen.insert({x, y}).second) {
            throw PackError("\"data.initialSpawns\"[{}] lists the cell ({}, {}) a second time", index, x, y);
        }
        if (const Json* weights = slots[index].Find("tileSpawnWeights")) {
            for (const Json& entry : weights->AsArray()) {
                const Json* tile = entry.Find("tileData");
                const Json* kind = tile ? tile->Find("specialType") : nullptr;
                // A kind is written by number or by name; an absent one is the empty kind.
                const bool empty = !kind || kind->IsNull() ||
                                   (kind->IsNumber() && kind->AsInt64() == kEmpty) ||
                                   (kind->IsString() && kind->AsString() == "Empty");
                // Only empty or not matters here, so kBasic stands for any other kind, also one
                // written by name.
                const std::int64_t type = empty ? kEmpty : kBasic;
                const std::int64_t life = tile ? IntOr0(*tile, "tileLife") : 0;
                // An absent life reads as 0, so a tile that is not empty must state one. An empty
                // entry may leave it out.
                if (type != kEmpty && (life < 1 || life > kMaxLife)) {
                    throw PackError("\"data.initialSpawns\"[{}]: a life is 1 to {}, not {}", index, kMaxLife,
                                    life);
                }
            }
        }
    }
}

} // namespace

void ExpandLevels(PackRun& run) {
    for (DataAsset& asset : run.assets) {
        if (asset.type != "PuzzleBoard") continue;
        // Both stages run under the asset's source, so a fault in either is blamed on the file it
        // came from.
        asset.source.Blame([&] {
            ExpandLevel(asset);
            CheckCells(asset);
        });
    }
}

} // namespace varelon
