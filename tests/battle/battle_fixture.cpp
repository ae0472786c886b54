/*
 * Sets up a board with one red charm that fills at two, and stands in for the view by queueing the
 * break and phase messages itself. The constructor registers the charm's asset before it adds the
 * loader, so that the loader can find it when Start loads a level.
 */
#include "battle/battle_fixture.h"

#include "content/entities/charm_data.h"
#include "platform/engine/node.h"

namespace varelon {

CharmTest::CharmTest() {
    effect->SetName("Pick");
    effect->RequiredFill = 2;
    charm->oid = kCharm;
    charm->AffinityColor = TileColor::Red;
    charm->Effects = {AssetLink<CharmEffect>(effect)};
    charms.assets[kCharm] = charm;
    loader =
        &AddNode("Charm").Add<CharmEffectLoader>(*grid, this, this, &charms, CharmEffectLoader::Settings{});
    // It listens from its start, which comes before the level.
    Step();
}

CharmTest::~CharmTest() {
    engine.reset();
}

void CharmTest::Start(const std::vector<std::string>& rows, const Legend& extra) {
    Load(rows, extra);
    // The charm's load takes a frame, so the effect is still null straight after Load.
    ASSERT_TRUE(StepUntil([this] { return loader->Effect() != nullptr; }));
}

void CharmTest::Break(TileColor color, std::uint32_t score) {
    TileScore broken;
    broken.Data = TileData(color, TileType::Basic, TileDecoratorType::None, 1);
    broken.Score = score;
    MessageCenter::QueueMessage<MessageID::TileBreakAnimation>(broken);
}

void CharmTest::BeginPhase(GridPhaseType type) {
    MessageCenter::QueueMessage<MessageID::GridPhaseUpdated>(GridPhase{type, false});
}

} // namespace varelon
