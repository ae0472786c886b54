/*
 * Builds boosters as assets in memory and drives their runtime through the messages that the
 * game's bar, board and view would send. The level must be started before StartRuntime, which
 * needs the grid.
 */
#include "battle/boosters/booster_fixture.h"

#include "platform/engine/node.h"

namespace varelon {

BoosterTest::BoosterTest() = default;

// The run ends while the backpack, the record and the asset tables still exist; when CharmTest's
// destructor resets the engine, these members are already gone.
BoosterTest::~BoosterTest() {
    engine.reset();
}

// "Mallet" gives the bonus "Mallet" and the item "MalletItem", which names its bonus. The backpack
// count is set to 1, not raised.
void BoosterTest::Register(const std::string& name, const std::shared_ptr<PlayerBonusEffect>& effect) {
    effect->SetName(name);
    auto data = std::make_shared<PlayerBonusData>();
    data->oid = name;
    data->data.effectData = AssetLink<PlayerBonusEffect>(effect);
    bonuses.assets[name] = data;
    bonuses.loaded.insert(name);
    auto item = std::make_shared<BonusItem>();
    item->SetName(name + "Item");
    item->oid = name + "Item";
    item->PlayerBonus = name;
    items.assets[item->oid] = item;
    items.loaded.insert(item->oid);
    backpack.items[item->oid] = 1;
}

void BoosterTest::StartRuntime() {
    runtime =
        &AddNode("Boosters")
             .Add<PlayerBonusLoader>(*grid, &backpack, &bonusRecord, this, &items, &bonuses, nullptr, this);
    Step();
    ShowBoard();
}

void BoosterTest::ShowBoard() {
    MessageCenter::QueueMessage<MessageID::ArtThemeChanged>(std::shared_ptr<PuzzleArtTheme>());
    Step(2);
}

void BoosterTest::Tap(const std::string& bonus) {
    MessageCenter::QueueMessage<MessageID::ActivateItem>(bonus + "Item");
    Step(2);
}

void BoosterTest::TapCell(Int2 cell) {
    // The handle is made from the tile that stands in the cell now, not when the message is
    // delivered.
    MessageCenter::QueueMessage<MessageID::GridTileClicked>(TileHandle(grid->GetTileAtPoint(cell)));
    Step(2);
}

void BoosterTest::Animated() {
    Settle();
    MessageCenter::QueueMessage<MessageID::GridAnimationComplete>(false);
    Step(3);
}

int BoosterTest::TileCount() const {
    int count = 0;
    for (const std::string& row : Rows()) {
        // Both a space and a dot stand for no tile.
        count += static_cast<int>(std::ranges::count_if(row, [](char c) { return c != ' ' && c != '.'; }));
    }
    return count;
}

} // namespace varelon
