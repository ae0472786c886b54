/*
 * Checks the score widget and the goal hint on small layouts built from nodes. The score widget
 * takes its star thresholds when a board starts, then follows DisplayedScoreChanged messages with
 * its text, bar and stars until the board is complete. The hint decides in Setup whether to open
 * by itself, using counts kept per objective in the user preferences file. Hints made one after
 * another in a test therefore share those counts, and a test's result depends on the order in
 * which it wires them.
 */
#include "board/grid/puzzle_grid.h"
#include "board/text_board.h"
#include "content/server_files/level_data_cache.h"
#include "core/saves/save_manager.h"
#include "platform/engine/node.h"
#include "platform/engine/templates.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hud/goal_hint_display.h"
#include "ui/hud/player_score_display.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

#include <cmath>

namespace varelon {
namespace {

// The third star's x, which stands for the full length of the bar; the first two are placed as
// shares of it.
constexpr float kBarEnd = 300;
const SpriteRef kEmpty("ui/icon/star-empty");
const SpriteRef kFull("ui/icon/star");

std::shared_ptr<PuzzleBoard> Level(ScoreThreshold stars, PuzzleObjective primary,
                                   PuzzleObjective secondary = PuzzleObjective::None,
                                   std::string tutorial = {}) {
    auto level = std::make_shared<PuzzleBoard>();
    // The levels made here share one id, which is also the key under which the threshold test
    // serves its numbers.
    level->oid = "0123456789abcdef0123456789abcdef";
    level->data.puzzleGoal.scoreThreshold = stars;
    level->data.puzzleGoal.primaryGoal.objective = primary;
    level->data.puzzleGoal.secondaryGoal.objective = secondary;
    level->GameplayTutorial = std::move(tutorial);
    return level;
}

class HudWidgets : public ScreensTest {
public:
    HudWidgets() {
        // Comes before any hint is wired, since Setup is handed the Localizer.
        WaitForTexts();
    }

    /// A score widget with its bar and three stars, the third at the bar's end.
    PlayerScoreDisplay& Score() {
        Node& node = AddNode("Score");
        auto& score = node.Add<PlayerScoreDisplay>();
        score.starFillSound = "star";
        score.emptyStar = kEmpty;
        score.fullStar = kFull;
        for (auto* star : {&score.star1Display, &score.star2Display, &score.star3Display}) {
            Node& marker = node.AddChild("Star");
            // All three start at the same spot, so a star found elsewhere was moved by the widget.
            // The y of 12 and the z of 3 are not zero, so that the placement test can see that y
            // is kept and z is flattened to 0.
            marker.SetPosition(Vec3(kBarEnd, 12, 3));
            *star = marker.Add<Image>();
        }
        score.fill = node.AddChild("Fill").Add<Image>();
        score.scoreDisplay = node.AddChild("Text").Add<Label>();
        Step();
        return score;
    }

    int FullStars(const PlayerScoreDisplay& score) const {
        int full = 0;
        for (const auto& star : {score.star1Display, score.star2Display, score.star3Display})
            full += star->sprite == kFull ? 1 : 0;
        return full;
    }

    // The step is part of the helper because the score travels as a queued message; without it the
    // widget would still show the old score.
    void ShowScore(std::uint64_t score) {
        MessageCenter::QueueMessage<MessageID::DisplayedScoreChanged>(score);
        Step();
    }

    /// A goal hint with its panel, its box and the box's tick, and the board whose tiles it marks.
    GoalHintDisplay& Hint(IPuzzleGrid* board = nullptr) {
        // The board may be null, as it is in the tests that look at no markers. Setup isn't called
        // here, so a test can add Helpers before Wire() lets the hint open.
        Node& node = AddNode("Hint");
        auto& hint = node.Add<GoalHintDisplay>(board);
        hint.HintTextPanel = node.AddChild("Panel");
        hint.DontShowToggle = node.AddChild("Box");
        hint.DontShowCheckmark = hint.DontShowToggle->AddChild("Tick").Add<Image>();
        Step();
        return hint;
    }

    void Wire(GoalHintDisplay& hint, const std::shared_ptr<PuzzleBoard>& level) {
        hint.Setup(*level, RunLong().Services().Resolve<Localizer>());
    }

    // Reads the file and not the widget, so it proves that the counts were saved. The list is
    // indexed by the objective's number, and callers use at(), which throws if the list is too
    // short for it.
    static std::vector<int> SavedCounts() {
        return SaveManager::Load<std::vector<int>>(SaveManager::kSaveKeyGoalHints,
                                                   SaveManager::kUserPrefsFile);
    }

    // Bound before the constructor's body runs, and it goes on growing through the whole test, so
    // a check on one part of a test has to compare counts from before and after.
    const std::vector<std::string>& sounds = Record<MessageID::PlaySFX>();
};

TEST_F(HudWidgets, EachStarFillsOnceWithOneSoundAsTheShownScorePassesIt) {
    struct Case {
        const char* name;
        std::vector<std::uint64_t> scores;
        std::size_t sounds;
        int fullStars;
    };
    // The sound count is the number of score changes that fill something, not the number of stars.
    // A jump to 350 passes 100, 200 and 300 together: three stars, one sound. In the last row 150,
    // 250 and 300 fill one star apiece and 320 finds nothing left, so four scores give three
    // sounds. Reaching 100 exactly is enough, and repeating it is silent.
    const Case cases[] = {
        {"below the first star", {99}, 0, 0},
        {"from below the first to past the third at once", {350}, 1, 3},
        {"exactly the first star, and the same score again", {100, 100}, 1, 1},
        {"one star at a time", {150, 250, 300, 320}, 3, 3},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.name);
        PlayerScoreDisplay& score = Score();
        const auto before = std::ranges::count(sounds, "star");
        score.BoardStarted(*Level({100, 200, 300}, PuzzleObjective::Score));
        for (const std::uint64_t shown : row.scores)
            ShowScore(shown);
        // One more step, so that a sound queued while the last score was handled has arrived
        // before the count.
        Step();

        EXPECT_EQ(std::ranges::count(sounds, "star") - before, static_cast<long>(row.sounds));
        EXPECT_EQ(FullStars(score), row.fullStars);
        EXPECT_EQ(score.scoreDisplay->Text(), std::to_string(row.scores.back()));
        // The third threshold is the full bar: 99 fills 0.33 of it, and 350 would be 1.17 but
        // stops at 1.
        EXPECT_FLOAT_EQ(score.fill->fillAmount, std::min(static_cast<float>(row.scores.back()) / 300, 1.f));
        // A widget left from this row could still hear the next row's scores and add its own
        // sounds to the count.
        score.GetNode().Destroy();
        Step();
    }
}

TEST_F(HudWidgets, TheStarsSitAlongTheBarWhereTheirScoresLie) {
    PlayerScoreDisplay& score = Score();
    score.BoardStarted(*Level({1000, 2500, 5000}, PuzzleObjective::Score));
    // The share of the third threshold times the bar's length: 1000 / 5000 * 300 = 60, and 2500 /
    // 5000 * 300 = 150 for the second star.
    EXPECT_EQ(score.star1Display->GetNode().Position(), Vec3(60, 12, 0));
    EXPECT_EQ(score.star2Display->GetNode().Position(), Vec3(150, 12, 0));
    EXPECT_EQ(score.star3Display->GetNode().Position().x, kBarEnd);
    EXPECT_EQ(FullStars(score), 0);

    // With no third star to measure by, the stars gather at the end and any score fills the bar.
    score.BoardStarted(*Level({0, 0, 0}, PuzzleObjective::Score));
    // A plain division would be 0 / 0 here, which is NaN for a float and would spread into the
    // star's position, hence the isnan check below.
    EXPECT_EQ(score.star1Display->GetNode().Position(), Vec3(kBarEnd, 12, 0));
    EXPECT_EQ(score.fill->fillAmount, 0);
    ShowScore(5);
    EXPECT_EQ(score.fill->fillAmount, 1);
    EXPECT_FALSE(std::isnan(score.star2Display->GetNode().Position().x));
}

TEST_F(HudWidgets, TheServersThresholdsHoldOnlyAsAFullSetOfThree) {
    struct Case {
        std::vector<std::uint32_t> served;
        std::uint32_t star3;
    };
    auto& cache = RunLong().Services().Resolve<LevelDataCache>();
    // The cache is initialised before the first update is queued, so that it can take that update
    // in.
    cache.Init();
    // The full set goes first on purpose. The rows share one level id, so the 300 expected from
    // the short and the long set also shows that the 30 served before them no longer counts.
    for (const Case& row : {Case{{10, 20, 30}, 30}, Case{{10, 20}, 300}, Case{{10, 20, 30, 40}, 300}}) {
        SCOPED_TRACE(row.served.size());
        const auto level = Level({100, 200, 300}, PuzzleObjective::Score);
        OrderedMap<std::string, LevelInfo> served;
        served[level->ObjectID()] = LevelInfo{row.served};
        MessageCenter::QueueMessage<MessageID::LevelDataUpdated>(LevelDataUpdate{.levelData = served});
        // The update has to reach the cache before BoardStarted, where the widget settles its
        // thresholds.
        Step();

        PlayerScoreDisplay& score = Score();
        score.BoardStarted(*level);
        EXPECT_EQ(score.Thresholds().star3, row.star3);
    }
}

TEST_F(HudWidgets, TheScoreIsFollowedFromEachStartUntilTheLevelIsComplete) {
    PlayerScoreDisplay& score = Score();
    const auto level = Level({100, 200, 300}, PuzzleObjective::Score);
    MessageCenter::QueueMessage<MessageID::BoardStarted>(level);
    Step();
    // The panel wires the layout after the start as well.
    score.BoardStarted(*level);
    // The level has been started twice by now, once by message and once by call, and the score
    // must still be followed.
    ShowScore(120);
    EXPECT_EQ(score.scoreDisplay->Text(), "120");

    MessageCenter::QueueMessage<MessageID::BoardComplete>(level);
    Step();
    // Past the second star, but the level is over, so the text has to stay at 120.
    ShowScore(250);
    EXPECT_EQ(score.scoreDisplay->Text(), "120");

    MessageCenter::QueueMessage<MessageID::BoardStarted>(level);
    Step();
    EXPECT_EQ(score.scoreDisplay->Text(), "0");
    ShowScore(250);
    EXPECT_EQ(score.scoreDisplay->Text(), "250");
    // 250 passes 100 and 200 but not 300.
    EXPECT_EQ(FullStars(score), 2);
}

TEST_F(HudWidgets, TheGoalHintOpensByItselfTenTimesForEachObjective) {
    const auto glaze = Level({}, PuzzleObjective::Glaze);
    // A new widget is made for each round, so the count can only carry over through the saved
    // file. Opening by itself is what raises it: the first round saves 1, the last saves
    // kMaxHintCount.
    for (int time = 1; time <= GoalHintDisplay::kMaxHintCount; ++time) {
        GoalHintDisplay& hint = Hint();
        Wire(hint, glaze);
        EXPECT_TRUE(hint.IsShown()) << "time " << time;
        EXPECT_TRUE(hint.DontShowToggle->IsActive());
        EXPECT_EQ(SavedCounts().at(static_cast<std::size_t>(PuzzleObjective::Glaze)), time);
        hint.GetNode().Destroy();
        Step();
    }

    GoalHintDisplay& spent = Hint();
    Wire(spent, glaze);
    EXPECT_FALSE(spent.IsShown());
    EXPECT_FALSE(spent.HintTextPanel->IsActive());
    // With the count spent there is nothing left to switch off, so the box is hidden along with
    // the panel.
    EXPECT_FALSE(spent.DontShowToggle->IsActive());

    // A fresh objective beside the spent one opens it again; the spent count stays at its end.
    GoalHintDisplay& paired = Hint();
    // One unspent objective is enough to open the hint. Score goes from 0 to 1, while Glaze is
    // already at the limit and must not climb past it.
    Wire(paired, Level({}, PuzzleObjective::Glaze, PuzzleObjective::Score));
    EXPECT_TRUE(paired.IsShown());
    EXPECT_EQ(paired.GetHintCount(PuzzleObjective::Glaze), GoalHintDisplay::kMaxHintCount);
    EXPECT_EQ(paired.GetHintCount(PuzzleObjective::Score), 1);
    // None reports a full count, so a level without a secondary goal isn't opened by the empty
    // slot.
    EXPECT_EQ(paired.GetHintCount(PuzzleObjective::None), GoalHintDisplay::kMaxHintCount);
}

TEST_F(HudWidgets, ALevelWithAGameplayTutorialNeverOpensTheHintByItself) {
    GoalHintDisplay& hint = Hint();
    Wire(hint, Level({}, PuzzleObjective::Glaze, PuzzleObjective::None, "tutorial"));
    EXPECT_FALSE(hint.IsShown());
    EXPECT_FALSE(hint.HintTextPanel->IsActive());
    // The count is still 0, so the choice to stop the hint stays on offer even though the panel is
    // closed.
    EXPECT_TRUE(hint.DontShowToggle->IsActive());
    EXPECT_EQ(hint.GetHintCount(PuzzleObjective::Glaze), 0);

    hint.OnHintButtonClicked();
    EXPECT_TRUE(hint.IsShown()) << "the goal button still opens it";
    EXPECT_TRUE(hint.HintTextPanel->IsActive());
}

TEST_F(HudWidgets, TickingTheBoxSpendsBothCountsAndTheFirstMoveClosesTheHint) {
    GoalHintDisplay& hint = Hint();
    Wire(hint, Level({}, PuzzleObjective::Jailbreak, PuzzleObjective::Score));
    ASSERT_TRUE(hint.IsShown());
    EXPECT_FALSE(hint.DontShowCheckmark->IsEnabled());

    MessageCenter::QueueMessage<MessageID::TileMoved>(1);
    Step();
    EXPECT_FALSE(hint.IsShown());

    // The move closed the hint, and the box can only be tried on an open one, so the button brings
    // it back.
    hint.OnHintButtonClicked();
    ASSERT_TRUE(hint.IsShown());
    hint.OnDontShowClicked();
    EXPECT_FALSE(hint.IsShown());
    EXPECT_TRUE(hint.DontShowAgain());
    EXPECT_TRUE(hint.DontShowCheckmark->IsEnabled());
    EXPECT_FALSE(hint.DontShowToggle->IsActive());
    const std::vector<int> saved = SavedCounts();
    // Ticking takes both counts straight to the limit, without the openings in between.
    EXPECT_EQ(saved.at(static_cast<std::size_t>(PuzzleObjective::Jailbreak)), GoalHintDisplay::kMaxHintCount);
    EXPECT_EQ(saved.at(static_cast<std::size_t>(PuzzleObjective::Score)), GoalHintDisplay::kMaxHintCount);
}

TEST_F(HudWidgets, AnItemDropHintMarksEachAcornBeneathItsPanel) {
    // The builder adds nothing, so a marker is a bare node that the test finds by its name.
    Templates::Register("test-marker", [](Node&) {});
    auto& board = AddNode("Board").Add<PuzzleGrid>(PuzzleGrid::Settings{});
    // Only the two cells written as d hold the item, one in the middle of the top row and one at
    // the right of the second.
    const auto level = LevelOfRows({"RdK", "GKd", "KPR"},
                                   WithPlainTiles({{'d', Tile(TileColor::None, TileType::Dropstacle)}}));
    level->data.puzzleGoal.primaryGoal.objective = PuzzleObjective::ItemDrop;
    board.RunBoard(level);
    Step();

    GoalHintDisplay& hint = Hint(&board);
    // Must come before Wire(), which opens the hint and places the markers in the same call.
    hint.Helpers.push_back({PuzzleObjective::ItemDrop, TemplateRef("test-marker")});
    Wire(hint, level);
    ASSERT_TRUE(hint.IsShown());

    const Node& panel = *hint.HintTextPanel;
    std::vector<Vec3> marked;
    for (const auto& child : hint.GetNode().Children()) {
        if (child->Name() != "test-marker") continue;
        marked.push_back(child->WorldPosition());
        // Siblings with a lower index are drawn first, so the panel ends up on top.
        EXPECT_LT(child->SiblingIndex(), panel.SiblingIndex()) << "a marker over the panel's words";
    }
    // Cell centres, with the first row at the top: column 1 of row 0 is (1.5, 2.5) and column 2 of
    // row 1 is (2.5, 1.5). The order of the markers is left open.
    EXPECT_THAT(marked, testing::UnorderedElementsAre(Vec3(1.5f, 2.5f, 0), Vec3(2.5f, 1.5f, 0)));

    MessageCenter::QueueMessage<MessageID::TileMoved>(1);
    Step();
    for (const auto& child : hint.GetNode().Children())
        EXPECT_NE(child->Name(), "test-marker") << "the first move takes the markers away";
}

} // namespace
} // namespace varelon
