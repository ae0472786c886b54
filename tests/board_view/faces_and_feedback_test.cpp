/*
 * Checks three kinds of feedback to the player: faces on tiles, vibration on scoring breaks, and
 * the effect of a pressed tile. The faces and press tests build a small art database, give it to
 * the loader and only then load a board, because the fixture's own views carry no art. Input
 * arrives as queued messages, so a step must follow each one before its effect can be seen.
 * Results are read from the sprites, nodes or recorded impacts that come out.
 */
#include "board_view/board_view_fixture.h"
#include "board_view/effects/haptics.h"
#include "board_view/faces/expression_manager.h"
#include "board_view/graphics/squash_and_stretch.h"
#include "board_view/graphics/tile_press_feedback.h"
#include "board_view/vfx/vfx_effects.h"
#include "core/saves/save_manager.h"
#include "platform/engine/node.h"
#include "platform/render/particles/particle_system.h"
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
        // The rows have life 1, the default life of the plain tiles in a text board, so each
        // colour finds its art.
        for (const TileColor color : {TileColor::Red, TileColor::Black, TileColor::Green, TileColor::Purple,
                                      TileColor::Orange, TileColor::Yellow}) {
            art->data.push_back({color, TileType::Basic, tileArt, 1});
        }
        // The tables are built from the rows as they stand, so this comes after the last one is
        // added.
        art->BuildTables();
        loader->SetDatabase(art);
        faces = &AddNode("Faces").Add<ExpressionManager>(*grid, nullptr,
                                                         ExpressionManager::Switches{.AllowWorried = true});
        // Equal bounds take the chance out of the idle delay, so blinking starts well within the
        // second the test waits.
        faces->IdleDelayMin = faces->IdleDelayMax = 0.05f;
        std::vector<std::shared_ptr<const Expression>> all;
        for (const auto style : {ExpressionStyle::Blink, ExpressionStyle::Worried}) {
            auto face = std::make_shared<Expression>();
            face->Style = style;
            face->Frames = {{SpriteRef(style == ExpressionStyle::Blink ? "blink" : "worried"), 30}};
            face->DefaultSprite = SpriteRef("idle");
            all.push_back(face);
        }
        // The faces are only stored here; the test hands them to the manager itself, once the
        // board and the turn count are in place.
        expressions = all;
    }

    int Showing(const char* sprite) const {
        int count = 0;
        for (IPuzzleTile* tile : grid->GetAllTiles(false)) {
            // Every tile must already have a view, since the result of Of is dereferenced
            // directly. A tile without a renderer is just not counted.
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
    // Sent and delivered before the faces are set, so the manager knows of ten turns before it
    // could choose a worried face.
    MessageCenter::QueueMessage<MessageID::TurnsChanged>(10u);
    Step();
    faces->SetExpressions(expressions);
    StepSeconds(1);
    EXPECT_GE(Showing("blink"), 1);
    EXPECT_LE(Showing("blink"), 2) << "at most two tiles blink at a time";
    EXPECT_EQ(Showing("worried"), 0) << "with more than five turns left";

    MessageCenter::QueueMessage<MessageID::TurnsChanged>(2u);
    StepSeconds(2);
    // The count is exact, unlike that of the blinks, which may be one or two at the moment of
    // looking.
    EXPECT_EQ(Showing("worried"), 10) << "two turns left worry ten tiles";
}

// Only the points matter to the haptics checks; the other fields keep their defaults.
TileScore Scoring(std::uint32_t points) {
    TileScore score;
    score.Score = points;
    return score;
}

class HapticsTest : public EngineTest {};

TEST_F(HapticsTest, OneFrameOfScoringBreaksVibratesOnceAndASwitchedOffDeviceNever) {
    // Records each impact in place of a real device, so both their number and their strength can
    // be checked.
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

    // Ten scoring breaks and one worth nothing are delivered in the same step, and together they
    // may cause just one light impact.
    for (int tile = 0; tile < 10; ++tile)
        MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(Scoring(30));
    MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(Scoring(0));
    test.Step();
    EXPECT_EQ(player.impacts, std::vector{ImpactStrength::Light});

    MessageCenter::QueueMessage<MessageID::DisableHaptics>(true);
    // The switch must be delivered in a step of its own, so that the next break finds haptics
    // already off. The count then stays at the one impact from before.
    test.Step();
    MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(Scoring(30));
    test.Step();
    EXPECT_EQ(player.impacts.size(), 1u);
}

class PressFeedback : public BoardViewTest {};

TEST_F(PressFeedback, APressedTilePlaysTheEffectThatItsArtCarriesAndThenPutsItAway) {
    // Art with sparks of its own for being pressed, as a special's art has.
    auto art = std::make_shared<TileGraphicDatabase>();
    const TemplateRef sparkling("test-sparkling", [](Node& node) {
        Node& picture = node.AddChild("Sprite");
        picture.Add<SquashAndStretch>(picture.Add<SpriteRenderer>(SpriteRef("idle")));
        Node& sparks = node.AddChild("Selected");
        auto& effect = sparks.Add<TrackedVFX>(&sparks.Add<ParticleSystem>(ParticleSettings{}));
        // The sparks start inactive, so finding them active later can only mean that something
        // played them.
        sparks.SetActive(false);
        // Ties the Selected effect to the sparks and limits it to 0.4 s, which sets how long the
        // test must wait below.
        node.Add<TileGraphicVFX>(
            &picture,
            std::vector<TileGraphicVFX::TileVFX>{
                {.fxType = TileGraphicVFX::VFXType::Selected, .vfxObject = effect, .overrideTime = 0.4f}});
    });
    for (const TileColor color : {TileColor::Red, TileColor::Black, TileColor::Green, TileColor::Purple,
                                  TileColor::Orange, TileColor::Yellow}) {
        art->data.push_back({color, TileType::Basic, sparkling, 1});
    }
    art->BuildTables();
    loader->SetDatabase(art);
    Load({"GKPY", "KGKO", "RRKY", "KPRG"});
    AddNode("Press").Add<TilePressFeedback>(*grid);
    Step();

    // Looks under the art of one tile, since every tile carries a child of the same name.
    const auto sparksOf = [&](Int2 cell) {
        return PuzzleTileGraphic::Of(grid->GetTileAtPoint(cell))->BaseGraphic()->Find("Selected");
    };
    MessageCenter::QueueMessage<MessageID::AbilityJewelInput>(Int2{1, 2});
    Step();
    EXPECT_TRUE(sparksOf({1, 2})->IsActive());
    // The left neighbour has the same art, so this shows that only the pressed cell responds.
    EXPECT_FALSE(sparksOf({0, 2})->IsActive());

    // Half a second outlasts the 0.4 s of the effect, after which the sparks must be inactive
    // again.
    StepSeconds(0.5);
    EXPECT_FALSE(sparksOf({1, 2})->IsActive());
}

} // namespace
} // namespace varelon
