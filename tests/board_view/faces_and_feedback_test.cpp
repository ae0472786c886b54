#include "board_view/board_view_fixture.h"
#include "board_view/effects/haptics.h"
#include "board_view/faces/expression_manager.h"
#include "board_view/graphics/squash_and_stretch.h"
#include "core/saves/save_manager.h"
#include "platform/engine/node.h"
#include "platform/render/sprite_renderer.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class TileFaces : public BoardViewTest {
protected:
    TileFaces() {
        // Every tile gets art with a sprite that a face can change.
        art = std::make_shared<TileGraphicDatabase>();
        const TemplateRef tileArt("test-tile", [](Node& node) {
            Node& picture = node.AddChild("Sprite");
            picture.Add<SquashAndStretch>(picture.Add<SpriteRenderer>(SpriteRef("idle")));
        });
        for (const TileColor color : {TileColor::Red, TileColor::Black, TileColor::Green, TileColor::Purple,
                                      TileColor::Orange, TileColor::Yellow}) {
            art->data.push_back({color, TileType::Basic, tileArt, 1});
        }
        art->BuildTables();
        loader->SetDatabase(art);
        faces = &AddNode("Faces").Add<ExpressionManager>(*grid, nullptr,
                                                         ExpressionManager::Switches{.AllowWorried = true});
        faces->IdleDelayMin = faces->IdleDelayMax = 0.05f;
        std::vector<std::shared_ptr<const Expression>> all;
        for (const auto style : {ExpressionStyle::Blink, ExpressionStyle::Worried}) {
            auto face = std::make_shared<Expression>();
            face->Style = style;
            face->Frames = {{SpriteRef(style == ExpressionStyle::Blink ? "blink" : "worried"), 30}};
            face->DefaultSprite = SpriteRef("idle");
            all.push_back(face);
        }
        expressions = all;
    }

    int Showing(const char* sprite) const {
        int count = 0;
        for (IPuzzleTile* tile : grid->GetAllTiles(false)) {
            const auto* renderer = PuzzleTileGraphic::Of(tile)->GetBaseRenderer();
            if (renderer && renderer->sprite.Name() == sprite) ++count;
        }
        return count;
    }

    std::shared_ptr<TileGraphicDatabase> art;
    ExpressionManager* faces = nullptr;
    std::vector<std::shared_ptr<const Expression>> expressions;
};

TEST_F(TileFaces, FewTilesBlinkAndMoreLookWorriedAsTheTurnsRunOut) {
    Load({"GKPYRG", "KGKORK", "RYKYGP", "KPRGOY", "GOYPKR", "YRGKPO"});
    MessageCenter::QueueMessage<MessageID::TurnsChanged>(10u);
    Step();
    faces->SetExpressions(expressions);
    StepSeconds(1);
    EXPECT_GE(Showing("blink"), 1);
    EXPECT_LE(Showing("blink"), 2) << "at most two tiles blink at a time";
    EXPECT_EQ(Showing("worried"), 0) << "with more than five turns left";

    MessageCenter::QueueMessage<MessageID::TurnsChanged>(2u);
    StepSeconds(2);
    EXPECT_EQ(Showing("worried"), 10) << "two turns left worry ten tiles";
}

TileScore Scoring(std::uint32_t points) {
    TileScore score;
    score.Score = points;
    return score;
}

class HapticsTest : public EngineTest {};

TEST_F(HapticsTest, OneFrameOfScoringBreaksVibratesOnceAndASwitchedOffDeviceNever) {
    struct CountingPlayer final : IHapticsPlayer {
        void Impact(ImpactStrength strength) override {
            impacts.push_back(strength);
        }
        std::vector<ImpactStrength> impacts;
    };
    EngineTest& test = *this;
    MessageCenter::Initialize();
    CountingPlayer player;
    test.AddNode("Haptics").Add<Haptics>(&player);
    test.Step(2);

    for (int tile = 0; tile < 10; ++tile)
        MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(Scoring(30));
    MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(Scoring(0));
    test.Step();
    EXPECT_EQ(player.impacts, std::vector{ImpactStrength::Light});

    MessageCenter::QueueMessage<MessageID::DisableHaptics>(true);
    test.Step();
    MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(Scoring(30));
    test.Step();
    EXPECT_EQ(player.impacts.size(), 1u);
}

} // namespace
} // namespace varelon
