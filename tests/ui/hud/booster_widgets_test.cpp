/*
 * Checks the bar of boosters shown during a level. A fake backpack supplies the quantities, Setup
 * binds the bar to it, and SetAllowBoosters decides whether the buttons or a cover are shown.
 * Changes to the backpack and to the active effect show at once, while taps leave as messages that
 * need a step to arrive. Completing the board unbinds the bar, after which it ignores new effects.
 */
#include "platform/widgets/graphics/label.h"
#include "ui/hud/booster_widgets.h"
#include "ui/level_start/panel_fakes.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// A backpack whose quantities are those of its record.
struct CountingBackpack final : FakeRecords<IBackpackHandler, Backpack> {
    std::uint64_t GetQuantity(const std::string& itemID) const override {
        // The items are optional, and value_or turns a missing list into an empty one. It returns
        // a temporary, which the range-based for keeps alive until the loop ends.
        for (const InventoryItem& item : record.items.value_or(std::vector<InventoryItem>{}))
            if (item.id == itemID) return item.count;
        // An item that is not listed counts as none owned, which is how the bomb gets its 0 in the
        // tests below.
        return 0;
    }
    // The changing calls do nothing, so using a booster never alters a count here; tests set the
    // record or call Change instead.
    void AddItems(std::span<const InventoryItem>, std::span<const std::string>) override {}
    void RemoveItems(std::span<const InventoryItem>) override {}
    void AddItem(const std::string&, std::uint64_t) override {}
    void RemoveItem(const std::string&, std::uint64_t) override {}
};

/// Outlives the run, whose bar lets go of it as it ends.
struct WithBackpack {
    // Base classes are destroyed in reverse order of declaration, so BoosterBar has to list this
    // one before ScreensTest for the backpack to go last.
    CountingBackpack backpack;
};

/// A bar of two boosters, a Mallet and a Bomb, each with its count, buy look and highlight.
struct BoosterBar : WithBackpack, ScreensTest {
    BoosterBar() {
        Node& node = AddNode("Bar");
        bar = &node.Add<PremiumItemDisplay>();
        bar->unavailableObject = node.AddChild("Unavailable");
        for (const char* id : {"mallet", "bomb"}) {
            Node& slot = node.AddChild(id);
            auto& button = slot.Add<ItemEffectButton>();
            button.itemID = id;
            // The effect has an id of its own, such as "mallet-effect" for the item "mallet". Taps
            // report the item id, while the highlight is looked up by the effect id.
            button.bonusID = std::string(id) + "-effect";
            button.quantityText = slot.AddChild("Count").Add<Label>();
            // The available look is the count's own node, so hiding that layer hides the number
            // too.
            button.availableLayer = slot.Find("Count");
            button.canBuyLayer = slot.AddChild("Buy");
            button.ActiveVFXLayer = slot.AddChild("Active");
            // The order of the loop is the order of the buttons: index 0 is the mallet and index 1
            // the bomb.
            bar->itemButtons.emplace_back(button);
        }
        Step();
    }

    ItemEffectButton& Button(std::size_t i) const {
        return *bar->itemButtons[i].Get();
    }

    static bool Shown(const Handle<Node>& layer) {
        return layer->IsActive();
    }

    static std::string Count(const ItemEffectButton& button) {
        return button.quantityText->Text();
    }

    PremiumItemDisplay* bar = nullptr;
};

TEST_F(BoosterBar, CountsFollowTheInventoryAndNoneOwnedShowsTheBuyLook) {
    // The record is filled before Setup, so the first counts come from binding alone, without a
    // change being announced.
    backpack.record.items = {{{"mallet", 3}}};
    bar->Setup(backpack);
    bar->SetAllowBoosters(true);

    EXPECT_EQ(Count(Button(0)), "3");
    EXPECT_TRUE(Shown(Button(0).availableLayer));
    EXPECT_FALSE(Shown(Button(0).canBuyLayer));
    EXPECT_EQ(Count(Button(1)), "0");
    EXPECT_FALSE(Shown(Button(1).availableLayer));
    EXPECT_TRUE(Shown(Button(1).canBuyLayer));
    EXPECT_FALSE(Shown(bar->unavailableObject));

    // Change swaps the record and tells its listeners directly, so the new counts can be read
    // without a step. The bomb goes from 0 to 1 and loses its buy look.
    backpack.Change({{{{"mallet", 2}, {"bomb", 1}}}});
    EXPECT_EQ(Count(Button(0)), "2");
    EXPECT_EQ(Count(Button(1)), "1");
    EXPECT_FALSE(Shown(Button(1).canBuyLayer));
}

TEST_F(BoosterBar, ATapUsesAnOwnedBoosterAndAsksToBuyOneThatIsNotOwned) {
    const auto& used = Record<MessageID::ActivateItem>();
    const auto& toBuy = Record<MessageID::ShowBuyMoreItems>();
    backpack.record.items = {{{"mallet", 1}}};
    bar->Setup(backpack);
    bar->SetAllowBoosters(true);

    Button(0).ActivateItem();
    // No bomb is listed in the record, so this tap has to end in the buy request and must not show
    // up among the used items.
    Button(1).ActivateItem();
    Step();
    EXPECT_THAT(used, ElementsAre("mallet"));
    EXPECT_THAT(toBuy, ElementsAre("bomb"));
}

TEST_F(BoosterBar, ALevelWithoutBoostersShowsTheCoverAndIgnoresTaps) {
    const auto& used = Record<MessageID::ActivateItem>();
    const auto& toBuy = Record<MessageID::ShowBuyMoreItems>();
    backpack.record.items = {{{"mallet", 3}}};
    bar->Setup(backpack);
    bar->SetAllowBoosters(false);
    // Announces the same record again: a refresh of the counts must not bring back the layers that
    // SetAllowBoosters(false) has hidden.
    backpack.Change(backpack.record);

    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(Shown(Button(i).availableLayer));
        EXPECT_FALSE(Shown(Button(i).canBuyLayer));
        // The mallet is owned and the bomb is not, so the loop tries both the use path and the buy
        // path; neither may send its message.
        Button(i).ActivateItem();
    }
    EXPECT_TRUE(Shown(bar->unavailableObject));
    Step();
    EXPECT_THAT(used, IsEmpty());
    EXPECT_THAT(toBuy, IsEmpty());
}

TEST_F(BoosterBar, TheRunningBoosterIsHighlightedUntilTheLevelEnds) {
    bar->Setup(backpack);
    bar->SetAllowBoosters(true);
    // The layout is wired again when the level restarts; the bar must still be bound once.
    bar->Setup(backpack);

    bar->SetItemEffectActive("bomb-effect");
    EXPECT_FALSE(Shown(Button(0).ActiveVFXLayer));
    EXPECT_TRUE(Shown(Button(1).ActiveVFXLayer));
    // An empty optional means that no effect is running, which clears the highlight.
    bar->SetItemEffectActive(std::nullopt);
    EXPECT_FALSE(Shown(Button(1).ActiveVFXLayer));

    bar->SetItemEffectActive("mallet-effect");
    // The message carries a null board, so the bar must react to the event without reading the
    // board. It then clears the highlight and lets go of the level.
    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>());
    Step();
    EXPECT_FALSE(Shown(Button(0).ActiveVFXLayer));
    EXPECT_FALSE(bar->BoundToLevel());
    // No longer bound: a booster that starts now lights nothing.
    bar->SetItemEffectActive("mallet-effect");
    EXPECT_FALSE(Shown(Button(0).ActiveVFXLayer));
}

} // namespace
} // namespace varelon
