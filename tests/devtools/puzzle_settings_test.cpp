/*
 * Checks the panel that edits a test level. One settings component owns the level being edited,
 * and the colour, turn and size controls reach it through a handle, so the tests act on a control
 * and read the level's data back. Starting a puzzle sends a copy over the message bus, which
 * arrives in the next step.
 */
#include "board/level/puzzle_board.h"
#include "core/messages/message_center.h"
#include "devtools/tester/puzzle_settings.h"
#include "platform/engine/node.h"
#include "platform/engine/scene.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class PuzzleSettingsTest : public EngineTest {
protected:
    PuzzleSettingsTest() : settings(Make()) {}

    PuzzleSettings& Make() {
        // The message center has to be ready before the component is added. The constructor calls
        // this function to bind the reference member, so both happen before a test body runs.
        MessageCenter::Initialize();
        return RunLong().Root().AddChild("Tester").Add<PuzzleSettings>();
    }

    // Reads through the settings at each call, so a check after a change sees the current level
    // and not a saved state.
    const PuzzleData& Data() {
        return settings.TestBoard()->Object();
    }

    std::vector<TileColor> SpawnColors() {
        std::vector<TileColor> colors;
        for (const WeightedTileData& entry : Data().tileSpawnWeights)
            colors.push_back(entry.tileData.tileColor);
        return colors;
    }

    PuzzleSettings& settings;
};

TEST_F(PuzzleSettingsTest, ANewTestLevelIsTheDefaultNineByNine) {
    EXPECT_EQ(Data().gridWidth, 9);
    EXPECT_EQ(Data().gridHeight, 9);
    EXPECT_EQ(Data().puzzleGoal.turnCount, 25);
    EXPECT_EQ(Data().puzzleGoal.primaryGoal.objective, PuzzleObjective::Score);
    EXPECT_EQ(Data().tileSpawnWeights.size(), 6u);
}

TEST_F(PuzzleSettingsTest, ColoursToggleInAndOutOfTheSpawnList) {
    PuzzleColorSettings& colors =
        RunLong().Root().AddChild("Colours").Add<PuzzleColorSettings>(Handle<PuzzleSettings>(settings));
    const std::vector<TileColor> all = SpawnColors();

    colors.ToggleColor(TileColor::Yellow);
    EXPECT_EQ(SpawnColors().size(), 5u);
    colors.ToggleColor(TileColor::Yellow);
    // The comparison includes the order, so a colour that returns must take its old place in the
    // list.
    EXPECT_EQ(SpawnColors(), all) << "twice restores the list";

    // This overload takes the colour's position as a number; six calls switch off the six colours
    // of the default level.
    for (int index = 0; index < 6; ++index)
        colors.ToggleColor(index);
    EXPECT_TRUE(SpawnColors().empty());
}

TEST_F(PuzzleSettingsTest, TypedNumbersThatDoNotFitLeaveTheLevelAlone) {
    PuzzleTurnSettings& turns =
        RunLong().Root().AddChild("Turns").Add<PuzzleTurnSettings>(Handle<PuzzleSettings>(settings));
    // The rows build on each other. After 255 is accepted, the refused texts must still show 255,
    // whether they are too large, negative, empty or partly numeric. Zero is accepted.
    const struct {
        const char* text;
        int turns;
    } cases[] = {{"255", 255}, {"300", 255}, {"-3", 255}, {"", 255}, {"12a", 255}, {"0", 0}, {"40", 40}};
    for (const auto& row : cases) {
        turns.SetTurns(row.text);
        EXPECT_EQ(Data().puzzleGoal.turnCount, row.turns) << '"' << row.text << '"';
    }

    PuzzleDimensionsSettings& size =
        RunLong().Root().AddChild("Size").Add<PuzzleDimensionsSettings>(Handle<PuzzleSettings>(settings));
    // Halves go to the even neighbour: 8.5 becomes 8 and 9.5 becomes 10.
    size.SetWidth(8.5f);
    size.SetHeight(9.5f);
    EXPECT_EQ(Data().gridWidth, 8);
    EXPECT_EQ(Data().gridHeight, 10);
}

TEST_F(PuzzleSettingsTest, AStartedBoardKeepsItsOwnCopy) {
    Owner listener;
    std::vector<std::shared_ptr<PuzzleBoard>> started;
    MessageCenter::AddListener<MessageID::RunBoard, std::shared_ptr<PuzzleBoard>>(
        listener, [&](const std::shared_ptr<PuzzleBoard>& level) { started.push_back(level); });

    settings.UpdateTurnCount(10);
    settings.StartNewPuzzle();
    Step();
    ASSERT_EQ(started.size(), 1u);
    // Compares pointers: the board sent out is a different object from the one being edited.
    EXPECT_NE(started[0], settings.TestBoard());
    EXPECT_EQ(started[0]->Name(), PuzzleSettings::kTestLevelName);

    settings.UpdateTurnCount(30);
    EXPECT_EQ(started[0]->Object().puzzleGoal.turnCount, 10) << "the running board is not changed";
    settings.StartNewPuzzle();
    Step();
    ASSERT_EQ(started.size(), 2u);
    // The later change reaches the next start, so the copy is taken when the puzzle starts.
    EXPECT_EQ(started[1]->Object().puzzleGoal.turnCount, 30);
}

} // namespace
} // namespace varelon
