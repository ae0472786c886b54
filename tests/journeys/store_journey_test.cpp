/*
 * Drives the game by taps through the shop, its booster and gem stores, and the buying panel of a
 * level's board. StoreJourney owns the driver and reads gems and boosters straight from the wallet
 * and backpack services, so that a test can compare what the screen says with what the player
 * holds; BoardStoreJourney adds the way to a board. A test first brings the game to the map or to
 * the board, then taps and waits for conditions, because panels, labels and the wallet's record
 * may follow a tap with a delay.
 */
#include "backend/caches/record_handlers.h"
#include "board/input/grid_input.h"
#include "content/bundles/data_bundle.h"
#include "content/items/bonus_item.h"
#include "core/messages/message_center.h"
#include "platform/ad_networks/event_journal.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/widgets/pointer/hit_test.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/store_journeys.h"
#include "ui/lists/scroll_selector.h"
#include "ui/map/main_screen_panel.h"
#include "ui/menu/main_menu.h"
#include "ui/store/money_store.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

std::string ItemID(std::string_view name) {
    // A booster is named here by its asset name, while the backpack counts by object ID. A name
    // that loads no item gives an empty ID.
    const auto item = DataBundle::OpenPacked()->Load<BonusItem>(DataBundle::AssetPath("BonusItem", name));
    return item ? item->ObjectID() : std::string();
}

/// A new player on the map, with the gems and boosters that every player starts with.
struct StoreJourney : Test {
    void ToTheMap() {
        OpenTheMap(game);
        game.WaitFor("the map's buttons", [&] { return Menu().ButtonsEnabled(); }, 20);
    }

    MainMenu& Menu() {
        return game.Find("Map").Require<MainMenu>();
    }

    std::uint64_t Gems() {
        return game.Service<IWalletHandler>().GetData().basicCurrency;
    }

    std::uint64_t Owned(std::string_view booster) {
        return game.Service<IBackpackHandler>().GetQuantity(ItemID(booster));
    }

    /// Leaves the player with fewer gems than any booster costs.
    void SpendAllButFive() {
        // Needs at least 5 gems, because the subtraction is unsigned and would wrap below that.
        // With 100 gems it spends 95. The wait matters because Gems() reads the wallet's record,
        // which shows the new balance only once the spending has been echoed.
        auto& wallet = game.Service<IWalletHandler>();
        ASSERT_TRUE(wallet.SpendCurrency(Gems() - 5));
        game.WaitFor("the wallet to echo", [&] { return Gems() == 5; });
    }

    /// Whether a tap on the map's shop button opens the shop, which the map's faded buttons would refuse.
    /// The menu answers only once the map's buttons have faded out or in.
    void LetTheButtonsFade() {
        game.WaitFor("the map's buttons to settle",
                     [&] { return !game.Find("Map").Require<MainScreenPanel>().IsTransitioning(); });
    }

    // Returns the outcome of the wait instead of asserting it, so that a test can use it both as a
    // precondition at its start and as proof at its end that the map is usable again.
    bool ShopOpens() {
        LetTheButtonsFade();
        game.Tap("Shop");
        return game.WaitUntil([&] { return game.IsShown("GameShop/Boosters"); });
    }

    GameDriver game;
};

TEST_F(StoreJourney, TheShopAndBothStoresOpenFromTheMapAndCloseBackToIt) {
    ToTheMap();
    ASSERT_TRUE(ShopOpens());

    game.Tap("GameShop/Boosters");
    game.WaitFor("the booster store", [&] { return game.IsShown("ItemStore/mallet3"); });
    // Every offer of the shop, in its order: one for each booster, some larger, and the bundles.
    for (const char* offer : {"mallet3", "mallet10", "bomb3", "bomb6", "crossblast3", "crossblast8", "poof2",
                              "mirrax2", "boonsurge1", "boosterbox", "hearts5"}) {
        // EXPECT lets the loop go on after a missing offer, so one run names all that are missing.
        EXPECT_TRUE(game.Find("ItemStore").Find(offer)) << offer;
    }
    EXPECT_EQ(game.TextOf("ItemStore/mallet3/Buy"), "<sprite=0> 30");
    game.Tap("ItemStore/Close");
    game.WaitFor("the booster store to close", [&] { return !game.IsShown("ItemStore/mallet3"); });
    EXPECT_TRUE(game.IsShown("GameShop/Boosters")) << "the shop stays beneath its stores";

    game.Tap("GameShop/Gems");
    game.WaitFor("the gem store", [&] { return game.IsShown("MoneyStore/gems_small"); });
    EXPECT_EQ(game.TextOf("MoneyStore/gems_medium/Price"), "$8.99");
    EXPECT_EQ(game.TextOf("MoneyStore/gems_medium/SingleCount"), "x 550");
    EXPECT_TRUE(game.IsShown("MoneyStore/Notice")) << "it says that nothing is sold for money";

    // The bundles go round: the first is in the middle, and a swipe brings on another.
    const auto& carousel = *game.Find("MoneyStore/Bundles").Get<ScrollSelector2d>();
    // Gives an empty string while the carousel is moving or when the card in focus is no
    // MoneyStoreList_Entry, so a name means that the carousel has come to rest on that bundle.
    const auto focused = [&] {
        const auto* card = dynamic_cast<const MoneyStoreList_Entry*>(carousel.FocusCard);
        return card && carousel.State == ScrollSelector2d::ScrollSelectorIapState::Idle ? card->EntryID()
                                                                                        : std::string();
    };
    game.WaitFor("the first bundle in the middle", [&] { return focused() == "beginner"; });
    // Taken after the carousel has come to rest, so that the swipe begins on the card in the
    // middle. It then runs 300 to the left.
    const Vec2 middle = ScreenCenterOf(game.Find("MoneyStore/beginner/Card"));
    game.pointer.Down(middle);
    game.pointer.MoveTo(middle - Vec2(300, 0), 12);
    game.pointer.Up();
    // Without the check for empty, the wait would end during the swipe itself, since the empty
    // string of a moving carousel also differs from "beginner".
    game.WaitFor("another bundle in the middle",
                 [&] { return !focused().empty() && focused() != "beginner"; });

    game.Tap("MoneyStore/Close");
    game.WaitFor("the gem store to close", [&] { return !game.IsShown("MoneyStore/gems_small"); });

    game.Tap("GameShop/Close");
    game.WaitFor("the shop to close", [&] { return !game.IsShown("GameShop/Boosters"); });
    EXPECT_TRUE(ShopOpens()) << "the map's buttons came back";
}

TEST_F(StoreJourney, ABoosterIsBoughtInTheShopWithGemsAndRefusedWithoutThem) {
    ToTheMap();
    // Both amounts are noted before the purchase, so the checks hold whatever a new player starts
    // with: three more bombs and 45 fewer gems.
    const std::uint64_t gems = Gems();
    const std::uint64_t bombs = Owned("Bomb");
    ASSERT_TRUE(ShopOpens());
    game.Tap("GameShop/Boosters");
    game.Tap("ItemStore/bomb3/Buy");
    game.WaitFor("the question", [&] { return game.IsShown("ItemStore/Confirm/Yes"); });
    EXPECT_EQ(game.TextOf("ItemStore/Confirm/Question"), "Buy this for <sprite=0> 45?");
    game.Tap("ItemStore/Confirm/Yes");
    game.WaitFor("the bombs", [&] { return Owned("Bomb") == bombs + 3; });
    EXPECT_EQ(Gems(), gems - 45);
    // The label is waited for apart from the wallet, as it may show the new balance later than the
    // service does.
    game.WaitFor("the store's counter",
                 [&] { return game.TextOf("ItemStore/Wallet") == std::to_string(gems - 45); });
    EXPECT_FALSE(game.IsShown("ItemStore/Confirm"));

    // Asked and let go, nothing is bought.
    game.Tap("ItemStore/mallet3");
    game.Tap("ItemStore/Confirm/No");
    // A purchase that doesn't happen gives nothing to wait for, so a second passes in which a
    // wrong one could still reach the wallet.
    game.Wait(1);
    EXPECT_EQ(Gems(), gems - 45);

    // The balance falls from gems - 45 to 5, well under the 30 that three mallets cost. The answer
    // Yes must therefore end in the refusal, with gems and mallets unchanged.
    SpendAllButFive();
    const std::uint64_t mallets = Owned("Mallet");
    game.Tap("ItemStore/mallet3/Buy");
    game.Tap("ItemStore/Confirm/Yes");
    game.WaitFor("the refusal", [&] { return game.IsShown("Notification/Dialog"); });
    EXPECT_THAT(game.log.TakeErrors(), Contains(HasSubstr("enough")));
    EXPECT_EQ(Gems(), 5u);
    EXPECT_EQ(Owned("Mallet"), mallets);
}

/// On the board of the fourth level, the first whose bar is open, where the bar holds the Cross Blast that a
/// new player owns none of.
struct BoardStoreJourney : StoreJourney {
    // Relies on the player owning no Cross Blast, for then a tap on it in the bar brings up the
    // buying panel. The hint is closed only if it is there, and the board must take input before
    // the tap and refuse it once the panel is open.
    void OpenTheBuyBoosterPanel() {
        OpenLevel(game, "Orchard3");
        game.WaitFor("the board to take input", [&] { return game.Service<GridInput>().InputEnabled(); }, 30);
        game.Wait(2);
        if (game.IsShown("CloseHint")) game.Tap("CloseHint");
        game.Tap("CrossBlast");
        game.WaitFor("the buy-booster panel", [&] { return game.IsShown("BuyBoosterPanel/crossblast3"); });
        EXPECT_FALSE(game.Service<GridInput>().InputEnabled()) << "the board waits while it is open";
    }
};

TEST_F(BoardStoreJourney, ABoosterThatThePlayerHasNoneOfIsBoughtFromTheBar) {
    OpenTheBuyBoosterPanel();
    // Checked as a precondition: the wait below looks for exactly 3, which is the amount bought
    // only when the count starts from 0.
    ASSERT_EQ(Owned("CrossBlast"), 0u);
    const std::uint64_t gems = Gems();
    EXPECT_EQ(game.TextOf("BuyBoosterPanel/BoosterName"), "Cross Blast");
    EXPECT_FALSE(game.IsShown("BuyBoosterPanel/boosterbox")) << "a bundle of several boosters is not offered";

    game.Tap("BuyBoosterPanel/crossblast3/Buy");
    game.WaitFor("the cross blasts", [&] { return Owned("CrossBlast") == 3; });
    EXPECT_EQ(Gems(), gems - 45);
    std::vector<Json> purchases;
    game.WaitFor("the purchase's event", [&] {
        // The condition can run many times and reads the whole journal each time. Starting from an
        // empty list keeps the result to a single reading.
        purchases.clear();
        for (const Json& line : game.Service<EventJournal>().ReadAll()) {
            if (line["to"] == Json("analytics") && line["name"] == Json("basic_purchase"))
                purchases.push_back(line["parameters"]);
        }
        return !purchases.empty();
    });
    // The wait is content with one event or more, whereas this demands exactly one, so a purchase
    // reported twice fails. It also guards the indexing below.
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0]["source"], Json("GamePrompt"));
    EXPECT_EQ(purchases[0]["price"].AsInt(), 45);
    game.WaitFor("the panel to close", [&] { return !game.IsShown("BuyBoosterPanel/crossblast3"); });
    game.WaitFor("the board to take input again", [&] { return game.Service<GridInput>().InputEnabled(); });
}

// The same tap as in the purchase above, but with 5 gems against a price of 45. The gem store must
// come up with the panel still shown beneath it, so the two are closed from the top down, and the
// board takes input again after the second.
TEST_F(BoardStoreJourney, WithoutTheGemsTheGemStoreOpensOverTheBuyBoosterPanel) {
    OpenTheBuyBoosterPanel();
    SpendAllButFive();
    game.Tap("BuyBoosterPanel/crossblast3/Buy");
    game.WaitFor("the gem store", [&] { return game.IsShown("MoneyStore/gems_small"); });
    EXPECT_TRUE(game.IsShown("BuyBoosterPanel/crossblast3"));
    EXPECT_EQ(Owned("CrossBlast"), 0u);

    game.Tap("MoneyStore/Close");
    game.WaitFor("the gem store to close", [&] { return !game.IsShown("MoneyStore/gems_small"); });
    game.Tap("BuyBoosterPanel/Close");
    game.WaitFor("the panel to close", [&] { return !game.IsShown("BuyBoosterPanel/crossblast3"); });
    game.WaitFor("the board to take input again", [&] { return game.Service<GridInput>().InputEnabled(); });
}

TEST_F(StoreJourney, ThePromotionOfTheBeginnerBundleLeadsToTheGemStore) {
    // Turned on before the map is opened, so that the map finds it already on when it comes up.
    TurnOnThePromotion(game);
    ToTheMap();
    game.WaitFor("the promotion", [&] { return game.IsShown("PromoLook"); }, 20);
    EXPECT_EQ(game.TextOf("PromoCard/PromoLines/Line"), "x 150");

    game.Tap("PromoLook");
    game.WaitFor("the gem store", [&] { return game.IsShown("MoneyStore/beginner"); });
    game.WaitFor("the promotion to go", [&] { return !game.IsShown("PromoLook"); });
    // The buttons settle before the store is closed, so the closing doesn't cut into a fade.
    // ShopOpens then waits out any fade that follows.
    LetTheButtonsFade();
    game.Tap("MoneyStore/Close");
    game.WaitFor("the gem store to close", [&] { return !game.IsShown("MoneyStore/beginner"); });
    EXPECT_TRUE(ShopOpens()) << "the map's buttons came back";
}

} // namespace
} // namespace varelon
