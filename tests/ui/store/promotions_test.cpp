/*
 * Checks when the beginner bundle promotion may be shown and what its panel says. Interstitials
 * are faked by queuing AdEngaged messages, which PromoDisplay counts; the promotion rule then
 * decides from that count and from what the store and the purchase history hold. The tests change
 * those fakes between questions and ask the rule, the display or the panel again.
 */
#include "content/art/promo_panel_data.h"
#include "content/assets/asset_loader.h"
#include "flow/map/map_intro_sequence.h"
#include "flow/promotions/promo_display.h"
#include "platform/widgets/graphics/label.h"
#include "ui/screens_test.h"
#include "ui/store/money_store.h"
#include "ui/store/store_fakes.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

/// The map's promotion host, with the run's count of interstitials and a store of the player's own.
struct Promotions : ScreensTest {
    Promotions() {
        auto& services = RunLong().Services();
        display = AddNode("Promo").Add<PromoDisplay>(services.Resolve<AssetLoader<PromoPanelData>>(),
                                                     purchases, store, services.Resolve<MapIntroSequence>());
        Step();
    }

    // The bundle has two ids: it is filed under "beginner" in the store, while promotions know it
    // as "Bundle_01". The other offer is there so that the bundle has to be looked up, not just
    // taken as the first.
    void OfferTheBeginnerBundle() {
        StorePremium bundle{
            .googleID = "Bundle_01", .contents = {{kGems, 150}, {kMallet, 3}}, .storeID = "beginner"};
        store.record.iap.emplace();
        store.record.iap->Set("other", StorePremium{.googleID = "gems100", .storeID = "other"});
        store.record.iap->Set("beginner", bundle);
    }

    void SeeInterstitials(int count) {
        for (int i = 0; i < count; ++i) {
            MessageCenter::QueueMessage<MessageID::AdEngaged>(
                AdInterstitialEngagement{AdSource::Unknown, AdResult::Complete, {}});
        }
        // The messages are only queued above; the count moves when the engine steps.
        Step(2);
    }

    // The engine goes first, while the fakes that the display was given are still alive.
    ~Promotions() override {
        engine.reset();
    }

    FakeStore store;
    FakePurchases purchases;
    Handle<PromoDisplay> display;
};

TEST_F(Promotions, TheBeginnerBundleIsOfferedAtItsCountsOfInterstitialsOnceEachUntilBought) {
    OfferTheBeginnerBundle();
    // One rule object serves the whole test, because it remembers the count at which it last
    // offered the bundle.
    PromoBeginnerBundle rule;
    std::vector<int> offered;
    for (int seen = 0; seen <= 30; ++seen) {
        if (seen > 0) SeeInterstitials(1);
        ASSERT_EQ(display->GetInterstitialViewCount(), seen);
        if (rule.CanShow(*display, {})) offered.push_back(seen);
        EXPECT_FALSE(rule.CanShow(*display, {})) << "a second visit at " << seen << " offers nothing";
    }
    // The first offer comes at 2, then every third view up to 14, then every fourth: 18, 22, 26,
    // 30.
    EXPECT_THAT(offered, ElementsAre(2, 5, 8, 11, 14, 18, 22, 26, 30));

    PurchaseHistory history;
    history.iap.emplace();
    history.iap->Set("beginner", StorePurchase{});
    purchases.Change(history);
    // 30 + 4 = 34, where the step of four would bring the next offer, so a refusal here is due to
    // the purchase and not to the count.
    SeeInterstitials(4);
    // The history holds "beginner" but the question is about "Bundle_01", so the display has to go
    // through the store to match the two ids.
    EXPECT_TRUE(display->HasPurchasedIap("Bundle_01"));
    EXPECT_FALSE(rule.CanShow(*display, {})) << "a bought bundle is not offered again";
}

TEST_F(Promotions, AnUnknownTemplateOrOneThatRefusesShowsNothing) {
    // A promotion's templateId is an index into this list: 0 is the plain template and 1 the
    // beginner rule, so 2 is just past the end and -1 just before the start.
    display->promoTemplateByServerID = {std::make_shared<PromoTemplate>(),
                                        std::make_shared<PromoBeginnerBundle>()};
    PromoData promo;
    promo.templateId = 2;
    EXPECT_FALSE(display->ShowPromo(promo));
    promo.templateId = -1;
    EXPECT_FALSE(display->ShowPromo(promo));
    promo.templateId = 1;
    EXPECT_FALSE(display->ShowPromo(promo)) << "no interstitial has been seen";
    promo.templateId = 0;
    EXPECT_TRUE(display->ShowPromo(promo)) << "the plain template always lets its panel load";
    EXPECT_FALSE(display->HasPurchasedIap("Bundle_01")) << "a store without the bundle has not sold it";
}

TEST_F(Promotions, TheBeginnerPanelCountsTheBundlesItemsAndRefusesWithoutTheBundle) {
    const auto& shown = Record<MessageID::PromoShown>();
    Node& node = AddNode("Panel");
    auto& panel = node.Add<BeginnerBundlePromoPanel>();
    for (const char* item : {kGems, kMallet, "not-in-the-bundle"}) {
        Node& line = node.AddChild(item);
        auto& entry = line.Add<MoneyStoreBundle_Entry_BonusItem>();
        entry._itemID = item;
        entry.quantityText = line.Add<Label>();
        panel.itemEntries.emplace_back(entry);
    }
    // The store has no premium offers yet, so there is no bundle to count.
    EXPECT_FALSE(panel.Show(*display, {}));

    OfferTheBeginnerBundle();
    EXPECT_TRUE(panel.Show(*display, {}));
    EXPECT_EQ(panel.itemEntries[0]->quantityText->Text(), "x 150");
    EXPECT_EQ(panel.itemEntries[1]->quantityText->Text(), "x 3");
    EXPECT_EQ(panel.itemEntries[2]->quantityText->Text(), "x 0");
    Step(2);
    // Exactly one message, although Show was called twice: the refused call announces nothing.
    EXPECT_THAT(shown, ElementsAre("Bundle_01"));
}

} // namespace
} // namespace varelon
