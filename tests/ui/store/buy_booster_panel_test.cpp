/*
 * Drives a BuyBoosterPanel by queued messages and by direct purchases, with fakes for the store,
 * the wallet and the shop server. The fixture fills the catalogue and the wallet, Open builds the
 * panel, and AskFor queues a request and steps the engine until the panel has answered. Results
 * are read from the recorded lock and screen messages, the rows under the panel's anchor and the
 * purchases that reached the fake server. The banner percentages are checked apart, without an
 * engine.
 */
#include "ads/ad_types.h"
#include "content/assets/asset_loader.h"
#include "content/items/bonus_item.h"
#include "content/localization/components/localized_string.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens_test.h"
#include "ui/store/buy_booster_panel.h"
#include "ui/store/store_fakes.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// The description is the same for each offer, so the tests tell offers apart by their key in the
// table. A bonus of 0 stands for an offer without a banner.
StoreBasic Offer(std::int64_t price, std::vector<Package> contents, float bonus = 0) {
    return {.price = price,
            .description = "$Store_Mallet3",
            .bonusValue = bonus,
            .contents = std::move(contents)};
}

/// The panel over a board that is not there: what it asks of the board is heard on the bus.
struct BuyBoosterPanels : ScreensTest {
    BuyBoosterPanels() {
        controller = AddNode("Screens").Add<ScreenController>();
        EXPECT_TRUE(StepUntil([this] { return controller->HasLoadedTemplates(); }));
        store.record.basic.emplace();
        store.record.basic->Set("mallet3", Offer(30, {{kMallet, 3}}));
        store.record.basic->Set("box", Offer(60, {{kMallet, 2}, {kBomb, 2}}));
        store.record.basic->Set("bomb3", Offer(45, {{kBomb, 3}}));
        store.record.basic->Set("mallet10", Offer(80, {{kMallet, 10}}, 1.25f));
        // 50 gems pay for mallet3 at 30 or bomb3 at 45, but not for the box at 60 or mallet10 at
        // 80. The purchase test needs one Mallet offer on either side of this sum.
        wallet.record.basicCurrency = 50;
    }

    // The anchor, the row template and the entry's fields are wired by hand, and all of it is in
    // place before Step runs the panel. The caller has to store the result in `panel`, since
    // OffersShown reads 0 without it and AskFor could then wait in vain.
    BuyBoosterPanel& Open() {
        Node& node = AddNode("BuyBooster");
        auto& loader = RunLong().Services().Resolve<AssetLoader<BonusItem>>();
        auto& made = node.Add<BuyBoosterPanel>(*controller, loader, server, store, wallet, nullptr);
        Node& content = node.AddChild("Offers");
        made.itemAnchor = {content, TemplateRef("TestBuyBoosterRow")};
        Templates::Register("TestBuyBoosterRow", [](Node& row) {
            auto& entry = row.Add<BuyBooster_Entry>();
            entry.quantityText = row.AddChild("Quantity").Add<Label>();
            entry.priceText = row.AddChild("Price").Add<Label>();
            entry.saleBanner = row.AddChild("Sale");
        });
        Step();
        return made;
    }

    /// As the bar asks for it, and as the controller shows it.
    void AskFor(const char* booster) {
        MessageCenter::QueueMessage<MessageID::ShowBuyMoreItems>(std::string(booster));
        Step(2);
        // Two outcomes end the wait: an offer row is showing, or the latest lock message is a
        // release, which is how a booster without offers ends. The size is tested first because
        // back() on an empty vector is undefined.
        EXPECT_TRUE(
            StepUntil([&] { return locks.size() > 0 && (locks.back() == false || OffersShown() > 0); }));
        Step(2);
    }

    // Entries can hold empty handles and rows that are switched off, so neither is counted.
    std::size_t OffersShown() const {
        return panel ? std::ranges::count_if(panel->itemAnchor.Entries(),
                                             [](const auto& row) { return row && row->GetNode().IsActive(); })
                     : 0;
    }

    // Members of this struct are destroyed before those of its base. The panel was given the
    // store, the wallet and the server, so the engine is taken down here, while they still exist.
    ~BuyBoosterPanels() override {
        engine.reset();
    }

    Handle<ScreenController> controller;
    FakeStore store;
    FakeWallet wallet;
    FakeShopServer server;
    Handle<BuyBoosterPanel> panel;
    const std::vector<bool>& locks = Record<MessageID::LockGridInput>();
    const std::vector<PanelType>& presented = Record<MessageID::PresentScreen>();
};

TEST_F(BuyBoosterPanels, ItListsTheOffersOfTheBoosterAloneAndLocksTheBoardWhileOpen) {
    panel = Open();
    AskFor(kMallet);
    ASSERT_TRUE(panel->GetNode().IsActive());
    EXPECT_THAT(locks, ElementsAre(true));
    // The box holds a Bomb too, and the Bomb's offer is another booster's.
    std::vector<std::string> rows;
    for (const auto& row : panel->itemAnchor.Entries()) {
        if (row && row->GetNode().IsActive()) rows.push_back(row->GetNode().Name());
    }
    EXPECT_THAT(rows, ElementsAre("mallet3", "mallet10"));

    // While it holds the board, another booster's tap is not heard.
    MessageCenter::QueueMessage<MessageID::ShowBuyMoreItems>(std::string(kBomb));
    Step(2);
    EXPECT_EQ(panel->BonusItemID(), kMallet);

    // Dismissed twice on purpose: the second message finds the panel already closed. Locks are
    // counted, so a second release from the panel would cancel a lock that somebody else holds.
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::BuyBooster);
    Step(2);
    MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::BuyBooster);
    Step(2);
    EXPECT_THAT(locks, ElementsAre(true, false)) << "only the lock that it holds is taken back";
}

TEST_F(BuyBoosterPanels, ItDoesNotOpenWhileAnyOfTwoOverlappingLocksHoldsTheBoard) {
    panel = Open();
    // Two locks less one release leave one, so the request below must be dropped. A plain flag
    // that took the last message would read as free here.
    for (const bool locked : {true, true, false}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step(2);
    MessageCenter::QueueMessage<MessageID::ShowBuyMoreItems>(std::string(kMallet));
    Step(2);
    EXPECT_TRUE(presented.empty());

    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step(2);
    MessageCenter::QueueMessage<MessageID::ShowBuyMoreItems>(std::string(kMallet));
    Step(2);
    EXPECT_THAT(presented, ElementsAre(PanelType::BuyBooster));

    // The locks that a level's last play left go with it, as the board's do; the new start lifts one more.
    for (const bool locked : {true, true}) {
        MessageCenter::QueueMessage<MessageID::LockGridInput>(locked);
    }
    Step(2);
    // BoardComplete has to clear the count. Without that, two locks less the one release below
    // would leave 1, and the request would be dropped as in the first part.
    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>(),
                                                          Delivery::Immediate);
    MessageCenter::QueueMessage<MessageID::LockGridInput>(false);
    Step(2);
    MessageCenter::QueueMessage<MessageID::ShowBuyMoreItems>(std::string(kMallet));
    Step(2);
    EXPECT_THAT(presented, ElementsAre(PanelType::BuyBooster, PanelType::BuyBooster))
        << "in the level played again";
}

TEST_F(BuyBoosterPanels, ABoosterWithoutOffersClosesAtOnceAndLeavesTheBoardFree) {
    // The box still holds a Bomb, yet it does not count as an offer for it: a bundle of mixed
    // boosters is listed for none of them.
    store.record.basic->Remove("bomb3");
    panel = Open();
    AskFor(kBomb);
    EXPECT_FALSE(panel->GetNode().IsActive());
    ASSERT_FALSE(locks.empty());
    EXPECT_FALSE(locks.back()) << "the board was left locked";
    EXPECT_EQ(log.Count("could not find any store items"), 1);
}

TEST_F(BuyBoosterPanels, WithoutEnoughGemsTheGemStoreOpensAndThePanelStays) {
    panel = Open();
    AskFor(kMallet);
    // mallet10 costs 80 and the wallet has 50, so the request goes to the gem store and nothing
    // reaches the server.
    panel->BuyBooster("mallet10");
    Step(2);
    EXPECT_THAT(presented, Contains(PanelType::MoneyStore));
    EXPECT_TRUE(server.bought.empty());
    EXPECT_TRUE(panel->GetNode().IsActive());

    const auto& purchases = Record<MessageID::BasicPurchaseCompleted>();
    // 30 is within the 50 gems, so this purchase goes through, and it closes the panel and gives
    // back the lock.
    panel->BuyBooster("mallet3");
    Step(2);
    EXPECT_THAT(server.bought, ElementsAre("mallet3"));
    EXPECT_FALSE(panel->GetNode().IsActive());
    EXPECT_FALSE(locks.back());
    ASSERT_EQ(purchases.size(), 1u) << "the game hears what was bought";
    EXPECT_EQ(purchases[0].source, BasicPurchaseEvent::Source::GamePrompt);
    EXPECT_EQ(purchases[0].item.price, 30);
}

// The percentage is the distance from 1: 1.25 gives 25, and so does 0.75. Both 1 and 0 mean no
// banner, so 0 does not read as a cut of 100%. 0.8f is not exact in binary, so its cut lies just
// under 20 and has to be rounded, not truncated.
TEST(BuyBoosterBanners, AnOfferOfMoreOrForLessSaysByHowMuch) {
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(1.5f), "50%");
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(1.25f), "25%");
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(0.75f), "25%");
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(0.8f), "20%");
    // A cut of a half step goes to the even number, more of a half step away from zero.
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(0.875f), "12%");
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(1.125f), "13%");
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(1), "");
    EXPECT_EQ(BuyBooster_Entry::BannerPercent(0), "");
}

} // namespace
} // namespace varelon
