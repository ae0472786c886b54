/*
 * Each test writes one level as a JSON source, runs the packer over it, and then checks either the
 * board in the packed bundle or the words of the refusal. The same source name runs through it
 * all: the level is written as Meadow.json, read back as Meadow.asset, and a refusal has to name
 * it. Levels that must be refused stand in a table at the end, and one parameterised test runs
 * once for each row.
 */
#include "packer/packer_test.h"
#include "platform/library/encoding/zip_archive.h"

namespace varelon {
namespace {

// The members are public because the table of refusals, which stands outside the class, calls
// Written to build its sources.
class PackedLevels : public PackerTest {
public:
    // The type is listed in types.txt as well, so the level comes with the list that names its
    // type.
    void Level(const std::string& fields) const {
        Source("types.txt", "PuzzleBoard\n");
        Source("data/PuzzleBoard/Meadow.json", fields);
    }

    // Call it after Pack, since it reads the bundle from the output folder. The entry's path
    // mirrors the source's path below data, with .asset in place of .json.
    Json Board() const {
        ZipEntries entries = ReadZip(ReadFile(Output("Bundles/assetdata")), 1 << 20);
        return Json::Parse(AsText(entries["Assets/AssetData/PuzzleBoard/Meadow.asset"]));
    }

    // The text of `more` lands beside "level", not inside it, and must bring its own leading
    // comma. `level` follows a comma, so it must hold at least one field and end without a comma.
    static std::string Written(const std::string& level, const std::string& more = "") {
        return R"({"levelIndex": 3)" + more + R"(, "level": {"turns": 20, "stars": [100, 200, 300], )" +
               level + "}}";
    }
};

// The text layers lie over one another cell by cell and are written with the top row first, while
// y counts from the bottom. The "2" in the last line of "glaze" therefore belongs to (0, 0), and
// the "#" in the first line of "rows" to (1, 2).
TEST_F(PackedLevels, RowsOfCharactersBecomeCellsSpawnListsAndGoals) {
    Level(Written(R"("spawn": "RGP",
        "goals": [{"objective": "Jailbreak"}, {"objective": "Score", "goalValue": 500}],
        "rows":  ["?#?",
                  "R?.",
                  "??G"],
        "lives": ["...",
                  ".3.",
                  "..."],
        "jails": ["...",
                  ".l.",
                  "..."],
        "glaze": ["...",
                  "...",
                  "2.."])"));
    Pack(options);

    const Json board = Board();
    const Json& data = board["data"];
    EXPECT_EQ(data["gridWidth"], 3);
    EXPECT_EQ(data["gridHeight"], 3);
    EXPECT_EQ(data["puzzleGoal"]["turnCount"], 20);
    EXPECT_EQ(data["puzzleGoal"]["primaryGoal"]["objective"], 3);
    EXPECT_EQ(data["puzzleGoal"]["secondaryGoal"]["goalValue"], 500);
    // One weight for each letter of "RGP".
    EXPECT_EQ(data["tileSpawnWeights"].Size(), 3u);

    // Only cells that differ from a plain spawn are listed: the glaze, the lockbox, the fixed tiles, the
    // plate and the hole. Row 0 is the bottom one.
    std::map<std::pair<int, int>, Json> cells;
    for (const Json& slot : data["initialSpawns"].AsArray()) {
        cells[std::pair(slot["x"].AsInt(), slot["y"].AsInt())] = slot;
    }
    // A lookup of an absent cell would add it to the map, so the cells are counted before the
    // first lookup.
    const auto cell = [&cells](int x, int y) -> const Json& { return cells[std::pair(x, y)]; };
    // Four come from "rows": "#" at (1, 2), "R" at (0, 1), "." at (2, 1) and "G" at (2, 0). The
    // lockbox at (1, 1) and the glaze at (0, 0) make six.
    EXPECT_EQ(cells.size(), 6u);
    EXPECT_EQ(cell(0, 0)["decorator"]["decoratorType"], 1);
    EXPECT_EQ(cell(0, 0)["decorator"]["life"], 2);
    // The cell is "?" in "rows", so it still spawns plainly and is listed for its glaze alone.
    EXPECT_EQ(cell(0, 0)["spawnType"], 0);
    const Json& locked = cell(1, 1)["tileSpawnWeights"];
    // A "?" under a lockbox keeps the three spawn colours, and the lock and its life are written
    // into the tile. The check is an ASSERT because the next lines index the list.
    ASSERT_EQ(locked.Size(), 3u);
    EXPECT_EQ(locked[0]["tileData"]["decorator"], 17);
    EXPECT_EQ(locked[0]["tileData"]["tileLife"], 3);
    EXPECT_EQ(cell(1, 2)["tileSpawnWeights"][0]["tileData"]["specialType"], 128);
    EXPECT_EQ(cell(0, 1)["tileSpawnWeights"][0]["tileData"]["tileColor"], 1);
    // A "." is listed with no weights at all, which sets it apart from a cell that is not listed.
    EXPECT_EQ(cell(2, 1)["tileSpawnWeights"].Size(), 0u);
}

// The first cell leaves out x and the second leaves out y and its spawn type. The test asks only
// that such a source is accepted.
TEST_F(PackedLevels, CellsWrittenOutByHandMayNameTheirKindsAndLeaveOutZeros) {
    Level(R"({"data": {"gridWidth": 3, "gridHeight": 3,
        "puzzleGoal": {"scoreThreshold": {"star1": 1, "star2": 2, "star3": 3}}, "initialSpawns": [
        {"y": 1, "spawnType": "SelectiveSpawn",
         "tileSpawnWeights": [{"tileData": {"tileColor": "Red", "specialType": "Basic", "tileLife": 1}}]},
        {"x": 2, "tileSpawnWeights": [{"tileData": {"specialType": "Empty"}}]}]}})");
    EXPECT_NO_THROW(Pack(options));
}

// `message` is a part of the expected refusal, and `name` tells the rows apart when a check fails.
struct Refusal {
    const char* name;
    std::string source;
    const char* message;
};

class RefusedLevels : public PackedLevels, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedLevels, AnUnplayableLevelIsRefusedNamingFileAndField) {
    Level(GetParam().source);
    try {
        Pack(options);
        // Reached only when Pack threw nothing, which would otherwise pass unnoticed.
        ADD_FAILURE() << GetParam().name << " was packed";
    } catch (const std::exception& failure) {
        EXPECT_THAT(failure.what(), testing::HasSubstr("Meadow.json")) << GetParam().name;
        EXPECT_THAT(failure.what(), testing::HasSubstr(GetParam().message)) << GetParam().name;
    }
}

// A plain 3 × 3 board, for rows of the table whose fault lies in another field.
const std::string kRows = R"("rows": ["???", "???", "???"])";

INSTANTIATE_TEST_SUITE_P(
    Levels, RefusedLevels,
    testing::Values(
        Refusal{"a short row",
                PackedLevels::Written(
                    R"("goals": [{"objective": "Score", "goalValue": 9}], "rows": ["???", "??", "???"])"),
                "\"level.rows\" line 2 has 2 cells, but the level is 3 wide"},
        Refusal{"ten columns", PackedLevels::Written(R"("goals": [{"objective": "Score", "goalValue": 9}],
                    "rows": ["??????????", "??????????", "??????????"])"),
                "at most 9 columns"},
        Refusal{"a life of 8",
                PackedLevels::Written(R"("goals": [{"objective": "Score", "goalValue": 9}], )" + kRows +
                                      R"(, "lives": ["...", ".8.", "..."])"),
                "a life is 1 to 7"},
        Refusal{"two spawn colours",
                PackedLevels::Written(
                    R"("goals": [{"objective": "Score", "goalValue": 9}], "spawn": "RG", )" + kRows),
                "at least three"},
        Refusal{"an authored run",
                PackedLevels::Written(
                    R"("goals": [{"objective": "Score", "goalValue": 9}], "rows": ["???", "GGG", "???"])"),
                "three fixed tiles of one colour"},
        Refusal{"a counting goal with nothing to count",
                PackedLevels::Written(R"("goals": [{"objective": "IceCream"}], )" + kRows),
                "has no ice cream"},
        Refusal{"a score goal of 0", PackedLevels::Written(R"("goals": [{"objective": "Score"}], )" + kRows),
                "\"level.goals[0].goalValue\" is 0"},
        Refusal{"a hero without a battle",
                PackedLevels::Written(R"("goals": [{"objective": "Score", "goalValue": 9}], )" + kRows,
                                      R"(, "FriendlyData": "0123456789abcdef0123456789abcdef")"),
                "no goal is an \"EnemyBattle\""},
        Refusal{
            "a cell listed twice",
            R"({"data": {"gridWidth": 3, "gridHeight": 3, "initialSpawns": [{"x": 1, "y": 1}, {"x": 1, "y": 1}]}})",
            "lists the cell (1, 1) a second time"},
        Refusal{"a cell outside the grid",
                R"({"data": {"gridWidth": 3, "gridHeight": 3, "initialSpawns": [{"x": 3, "y": 0}]}})",
                "outside the 3 × 3 board"}));

} // namespace
} // namespace varelon
