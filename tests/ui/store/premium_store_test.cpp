/*
 * Checks the booster store panel against fake store and server objects. The fixture loads the
 * packed items, builds a panel with its list, confirmation box and question by hand, and registers
 * a row template for the list to use. A test puts offers in the fake store through Offer, then
 * reads the rows or selects, cancels and confirms as a player would. What came of it is read from
 * the server's `bought` list and from the purchase messages on the bus.
 */
#include "ads/ad_types.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_data.h"
#include "content/localization/components/localized_string.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens_test.h"
#include "ui/store/store_fakes.h"
#include "ui/store/store_panels.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// Runs the loads of the items.
struct Starter final : Component {
    using Component::StartSequence;
};

/// The booster store on the packed items, with rows of two icons.
struct PremiumStorePanels : ScreensTest {
    // The panel is built only after the items are loaded, because its rows take their sprites from
    // them.
    PremiumStorePanels() {
        auto& services = RunLong().Services();
        auto& boosters = services.Resolve<AssetLoader<BonusItem>>();
        auto& currencies = services.Resolve<AssetLoader<CurrencyData>>();
        StartLoad(boosters.LoadAssets());
        StartLoad(currencies.LoadAssets());
        // One booster and one currency stand for the two loaders: the tests sell items of both
        // kinds, and a row of gems needs the currency loader.
        EXPECT_TRUE(StepUntil([&] { return boosters.IsLoaded(kMallet) && currencies.IsLoaded(kGems); }));

        Templates::Register("TestPremiumRow", [](Node& row) {
            auto& entry = row.Add<PremiumStoreList_Entry>();
            // Two icons on purpose: an offer of three items overflows the row and an offer of one
            // leaves an icon over.
            for (int i = 0; i < 2; ++i)
                entry.icons.emplace_back(row.AddChild("Icon").Add<Image>());
            entry.priceText = row.AddChild("Price").Add<Label>();
        });
        Node& node = AddNode("ItemStore");
        panel = node.Add<PremiumStorePanel>(store, server);
        panel->storeList = {node.AddChild("Offers"), TemplateRef("TestPremiumRow")};
        panel->confirmationPanel = node.AddChild("Confirm");
        panel->confirmationPanel->SetActive(false);
        Node& question = node.AddChild("Question");
        question.Add<Label>();
        panel->confirmationText = question.Add<LocalizedString>(nullptr);
    }

    // The handles are kept in `loads` so that the sequences have an owner for the whole test.
    void StartLoad(Sequence load) {
        loads.push_back(AddNode("Load").Add<Starter>().StartSequence(std::move(load)));
    }

    // Replaces the whole catalogue with these offers; nothing from an earlier call stays.
    void Offer(std::vector<std::pair<std::string, StoreBasic>> offers) {
        Store catalogue;
        catalogue.basic.emplace();
        for (auto& [key, offer] : offers)
            catalogue.basic->Set(key, std::move(offer));
        store.record = catalogue;
        // The record is assigned without telling anyone, so switching the panel off and on is what
        // makes it take up the new offers. This must come after the assignment, as the tests read
        // the rows straight away without a step.
        panel->GetNode().SetActive(false);
        panel->GetNode().SetActive(true);
    }

    // Takes the engine down while the store and server given to the panel still exist. Left to the
    // base class, it would go after them, because derived members are destroyed first.
    ~PremiumStorePanels() override {
        engine.reset();
    }

    FakeStore store;
    FakeShopServer server;
    Handle<PremiumStorePanel> panel;
    std::vector<SequenceHandle> loads;
};

TEST_F(PremiumStorePanels, ARowShowsTheIconsOfWhatItHoldsAsFarAsItHasIcons) {
    Offer({{"box", {.price = 120, .contents = {{kMallet, 2}, {kBomb, 2}, {kCrossBlast, 2}}}},
           {"gems", {.price = 5, .contents = {{kGems, 10}}}}});
    const auto& rows = panel->storeList.Entries();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0]->GetNode().Name(), "box");
    EXPECT_EQ(rows[0]->priceText->Text(), "<sprite=0> 120");
    EXPECT_EQ(rows[0]->icons[0]->sprite, SpriteRef("ui/booster/mallet"));
    EXPECT_EQ(rows[0]->icons[1]->sprite, SpriteRef("ui/booster/bomb"))
        << "the third item has no icon to show";
    EXPECT_TRUE(rows[1]->icons[0]->GetNode().IsActive());
    EXPECT_FALSE(rows[1]->icons[1]->GetNode().IsActive()) << "an icon beyond the items is hidden";
    EXPECT_EQ(rows[1]->icons[0]->sprite, SpriteRef("ui/icon/gem"));
}

TEST_F(PremiumStorePanels, TheQuestionNamesThePriceInGemsAndOnlyAYesBuys) {
    Offer({{"mallet3", {.price = 30, .contents = {{kMallet, 3}}}}});
    panel->SelectItem("gone");
    EXPECT_FALSE(panel->confirmationPanel->IsActive()) << "an offer that the store lacks asks nothing";

    panel->storeList.Entries()[0]->Select();
    EXPECT_TRUE(panel->confirmationPanel->IsActive());
    EXPECT_EQ(panel->confirmationText->LocKey(), PremiumStorePanel::kConfirmKey);
    EXPECT_EQ(panel->SelectedItemID(), "mallet3");
    panel->CancelSelection();
    EXPECT_FALSE(panel->confirmationPanel->IsActive());
    EXPECT_TRUE(server.bought.empty());

    // Recording has to start before the purchase, or its message would be missed.
    const auto& purchases = Record<MessageID::BasicPurchaseCompleted>();
    panel->SelectItem("mallet3");
    panel->ConfirmSelection();
    // The purchase and its message need steps of the engine to come through.
    Step(2);
    EXPECT_THAT(server.bought, ElementsAre("mallet3"));
    EXPECT_FALSE(panel->confirmationPanel->IsActive());
    ASSERT_EQ(purchases.size(), 1u) << "the game hears what was bought";
    EXPECT_EQ(purchases[0].source, BasicPurchaseEvent::Source::StoreScreen);
    EXPECT_EQ(purchases[0].item.price, 30);

    // A refusal buys nothing, and is not told as a purchase.
    server.refuse = true;
    panel->SelectItem("mallet3");
    panel->ConfirmSelection();
    Step(2);
    // Still the one purchase from before: the refused attempt added no message.
    EXPECT_EQ(purchases.size(), 1u);
}

} // namespace
} // namespace varelon
