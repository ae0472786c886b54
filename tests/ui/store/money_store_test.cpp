/*
 * Tests the money store from the catalogue down to a single row: which bundles are listed and in
 * what order, how the layout and the carousel place them, and what a row shows. The fixture hands
 * fakes for the store, the purchases and the remote config to a MoneyStorePanel, which turns them
 * into the MoneyStoreEntryData records that Rows gives out. The row tests skip the panel and pass
 * such records straight to a MoneyStoreList_Entry. Data is set before the panel is opened, or
 * announced by purchases.Change, which makes the panel list its rows again. The icon choices are
 * static functions and need no engine.
 */
#include "platform/engine/templates.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/ui_rect.h"
#include "ui/lists/scroll_selector.h"
#include "ui/screens/screen_controller.h"
#include "ui/screens_test.h"
#include "ui/store/money_store.h"
#include "ui/store/store_fakes.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

// The title is stored as the description, and promotions name bundles by it, not by their key. A
// unique bundle leaves the list once the purchase history holds it.
StorePremium Bundle(const char* title, std::vector<Package> contents, bool unique = false) {
    return {.description = title, .unique = unique, .contents = std::move(contents)};
}

struct MoneyStorePanels : ScreensTest {
    MoneyStorePanels() {
        controller = AddNode("Screens").Add<ScreenController>();
        EXPECT_TRUE(StepUntil([this] { return controller->HasLoadedTemplates(); }));
        // The remote config counts as ready from the start, so a test has just its values to fill
        // in before it opens the panel.
        config.ready = true;
    }

    // The step after Add lets the panel take in what the fakes hold, so the catalogue and the
    // promotions must be set before this call.
    MoneyStorePanel& Open() {
        Node& node = AddNode("MoneyStore");
        auto& panel = node.Add<MoneyStorePanel>(store, purchases, *controller, config);
        Step();
        return panel;
    }

    // A star marks an active promotion, so one list checks both the order and the flag.
    std::vector<std::string> Rows(const MoneyStorePanel& panel) {
        std::vector<std::string> keys;
        for (const MoneyStoreEntryData& row : panel.Rows())
            keys.push_back(row.entryID + (row.isActivePromo ? "*" : ""));
        return keys;
    }

    ~MoneyStorePanels() override {
        // The panel was given the fakes below, which go before the base's members do, so the
        // engine has to be gone first.
        engine.reset();
    }

    Handle<ScreenController> controller;
    FakeStore store;
    FakePurchases purchases;
    FakeRemoteConfig config;
};

TEST_F(MoneyStorePanels, PromotedBundlesComeFirstAndABundleForOnceGoesOnceHad) {
    config.values["adPromos"] = R"({"promos": ["A", "B"]})";
    Store catalogue;
    catalogue.iap.emplace();
    catalogue.iap->Set("x", Bundle("X", {{kGems, 10}}));
    catalogue.iap->Set("a", Bundle("A", {{kGems, 20}}, true));
    catalogue.iap->Set("y", Bundle("Y", {{kGems, 30}}));
    catalogue.iap->Set("b", Bundle("B", {{kGems, 40}}));
    catalogue.iap->Set("once", Bundle("Once", {{kGems, 40}}, true));
    // Prices are in cents: 199 reads as $1.99 and 1050 as $10.50, with the final zero kept. The
    // other three bundles have no price, which gives an empty text rather than $0.00.
    catalogue.currentPrices = LiveStorePrice{{"x", 199}, {"y", 1050}};
    store.record = catalogue;

    MoneyStorePanel& panel = Open();
    EXPECT_TRUE(controller->FindPanel(PanelType::MoneyStore) == &panel) << "it can be asked for by its type";
    // The promoted rows stand as b, then a, the reverse of their order in both the config and the
    // table. The rest keep the table's order.
    EXPECT_THAT(Rows(panel), ElementsAre("b*", "a*", "x", "y", "once"));
    EXPECT_EQ(panel.Rows()[2].price, "$1.99");
    EXPECT_EQ(panel.Rows()[3].price, "$10.50");
    EXPECT_EQ(panel.Rows()[0].price, "") << "a bundle without a price says so";

    // The history holds b as well, which may be bought again and so stays. The bundle a is for
    // once too, but it has not been bought.
    PurchaseHistory history;
    history.iap.emplace();
    history.iap->Set("once", StorePurchase{});
    history.iap->Set("b", StorePurchase{});
    // No step follows: the rows are listed again within this call.
    purchases.Change(history);
    EXPECT_THAT(Rows(panel), ElementsAre("b*", "a*", "x", "y")) << "only the bundle for once went";
}

TEST_F(MoneyStorePanels, TheLayoutBlendsBetweenTheNarrowAndTheWideScreen) {
    const MoneyStorePanel::StoreUIConfig narrow{.WidthToHeightRatio = 0.5f,
                                                .ScrollContentScale = 1,
                                                .OverlayPosition = {0, 0},
                                                .OverlaySize = {800, 1000}};
    const MoneyStorePanel::StoreUIConfig wide{.WidthToHeightRatio = 0.75f,
                                              .ScrollContentScale = 0.6f,
                                              .OverlayPosition = {0, 100},
                                              .OverlaySize = {1200, 1400}};
    // 1080 / 1920 is 0.5625, a quarter of the way from 0.5 to 0.75. Ratios outside that range are
    // held at 0 and 1.
    EXPECT_FLOAT_EQ(MoneyStorePanel::BlendFor(1080.0f / 1920, narrow, wide), 0.25f);
    EXPECT_EQ(MoneyStorePanel::BlendFor(0.4f, narrow, wide), 0);
    EXPECT_EQ(MoneyStorePanel::BlendFor(0.5f, narrow, wide), 0);
    EXPECT_EQ(MoneyStorePanel::BlendFor(2, narrow, wide), 1);
    // Two layouts of the same ratio leave no range to divide by, so the blend settles on the
    // middle.
    EXPECT_EQ(MoneyStorePanel::BlendFor(0.6f, narrow, narrow), 0.5f);

    MoneyStorePanel& panel = Open();
    Node& content = panel.GetNode().AddChild("Content");
    Node& backdrop = panel.GetNode().AddChild("Backdrop");
    panel.storeList.contentRect = content;
    panel.backgroundTransform = UiRect::Of(backdrop);
    // The blend is 0.25 again: the scale is 1 - 0.25 * 0.4 = 0.9, the backdrop moves up by 25 and
    // its size grows by a quarter of 400 each way, to 900 by 1100. The content's z scale is left
    // at 1.
    panel.SetConfigForResolution(1080, 1920, narrow, wide);
    EXPECT_FLOAT_EQ(content.Scale().x, 0.9f);
    EXPECT_FLOAT_EQ(content.Scale().z, 1);
    EXPECT_EQ(UiRect::Of(backdrop).AnchoredPosition(), Vec2(0, 25));
    EXPECT_EQ(UiRect::Of(backdrop).Size(), Vec2(900, 1100));
}

TEST_F(MoneyStorePanels, TheBundlesGoRoundInTheCarouselWithTheFirstInTheMiddle) {
    Templates::Register("Card", [](Node& node) { node.Add<MoneyStoreList_Entry>(); });
    config.values["adPromos"] = R"({"promos": ["B"]})";
    Store catalogue;
    catalogue.iap.emplace();
    for (const char* key : {"a", "b", "c", "d", "e"})
        catalogue.iap->Set(key, Bundle(key[0] == 'b' ? "B" : key, {{kGems, 10}}));
    store.record = catalogue;

    // Cards 100 wide with gaps of 20, in a view 400 wide that focuses on its middle.
    Node& node = AddNode("MoneyStore");
    Node& view = node.AddChild("View");
    UiRect::Of(view).SetSize({400, 100});
    Node& content = view.AddChild("Content");
    auto& cards = content.Add<ScrollSelector2dContent>();
    cards.ItemSize = {100, 100};
    cards.SpacingSize = {20, 0};
    // Built by hand and not through Open, because the list and the carousel must be set before the
    // rows are made. The empty history below then makes the panel list its rows with both in
    // place.
    auto& panel = node.Add<MoneyStorePanel>(store, purchases, *controller, config);
    panel.storeList = {content, TemplateRef("Card")};
    panel.carousel = view.Add<ScrollSelector2d>(Handle(UiRect::Of(content)));
    purchases.Change(PurchaseHistory{});
    Step();
    StepSeconds(1);

    // A card's position is relative to the content, which the carousel moves, so the two are added
    // to get its place in the view. A missing card gives -1, which matches none of the expected
    // places.
    const auto shownAt = [&](std::string_view key) {
        Node* card = content.Find(key);
        return card ? UiRect::Of(*card).AnchoredPosition().x + UiRect::Of(content).AnchoredPosition().x : -1;
    };
    ASSERT_NE(panel.carousel->FocusCard, nullptr);
    EXPECT_EQ(dynamic_cast<MoneyStoreList_Entry*>(panel.carousel->FocusCard)->EntryID(), "b");
    // A card in the middle starts at (400 - 100) / 2 = 150. Cards lie 120 apart, gap included, so
    // its neighbours start at 270 and 30.
    EXPECT_FLOAT_EQ(shownAt("b"), 150) << "the promoted bundle is in the middle";
    EXPECT_FLOAT_EQ(shownAt("a"), 270) << "the rest follow it in the table's order";
    EXPECT_FLOAT_EQ(shownAt("e"), 30) << "and the last comes round before it";

    // Opened again after a turn, it starts from the first bundle once more.
    UiRect::Of(content).SetAnchoredPosition(UiRect::Of(content).AnchoredPosition() - Vec2(240, 0));
    panel.Present();
    StepSeconds(1);
    EXPECT_FLOAT_EQ(shownAt("b"), 150);
}

/// A row with a large slot for a bundle of gems alone, and shelves of gems and of two boosters.
struct MoneyStoreRows : MoneyStorePanels {
    // The row is put together by hand, as its template would do. Slots in overrideEntries are for
    // a bundle of that item alone; those in itemEntries are for the shelves, with gems on the
    // first and both boosters sharing the second.
    MoneyStoreRows() {
        Node& node = AddNode("Row");
        row = node.Add<MoneyStoreList_Entry>();
        row->bundleImage = node.AddChild("BundleImage").Add<Image>();
        row->priceText = node.AddChild("Price").Add<Label>();
        row->noAdsBanner = node.AddChild("NoAds");
        row->shelfA = node.AddChild("ShelfA");
        row->shelfB = node.AddChild("ShelfB");
        row->bundleIcons = {SpriteRef("one"), SpriteRef("two"), SpriteRef("many")};
        row->promoIcon = SpriteRef("promo");
        single =
            Slot<MoneyStoreBundle_Entry_CurrencyData>(node.AddChild("Single"), kGems, node.Find("Single"));
        row->overrideEntries.emplace_back(*single);
        row->itemEntries.emplace_back(Slot<MoneyStoreBundle_Entry_CurrencyData>(*row->shelfA, kGems));
        row->itemEntries.emplace_back(Slot<MoneyStoreBundle_Entry_BonusItem>(*row->shelfB, kMallet));
        row->itemEntries.emplace_back(Slot<MoneyStoreBundle_Entry_BonusItem>(*row->shelfB, kBomb));
    }

    // Without ownShelf the slot gets a new child node named after its item, and the given node is
    // its shelf. With it, the slot sits on the given node itself.
    template <class T>
    T& Slot(Node& shelf, const char* item, Node* ownShelf = nullptr) {
        Node& node = ownShelf ? shelf : shelf.AddChild(item);
        auto& slot = node.Add<T>();
        slot._itemID = item;
        slot.icon = node.AddChild("Icon").Add<Image>(SpriteRef("gem"));
        slot.quantityText = node.AddChild("Count").Add<Label>();
        slot.Shelf = ownShelf ? *ownShelf : shelf;
        return slot;
    }

    // The flags follow the order in which the constructor added the slots: gems, Mallet, Bomb.
    std::vector<bool> ItemSlotsShown() const {
        std::vector<bool> shown;
        for (const auto& slot : row->itemEntries)
            shown.push_back(slot->GetNode().IsActive());
        return shown;
    }

    void Show(StorePremium bundle, bool promo = false) {
        // Bundle leaves the storeID unset, so it is filled from the title here. The key and the
        // price are the same for each bundle shown this way.
        bundle.storeID = bundle.description;
        row->SetEntryData({.storeData = bundle, .entryID = "key", .price = "$1.99", .isActivePromo = promo});
    }

    Handle<MoneyStoreList_Entry> row;
    Handle<MoneyStoreBundle_Entry> single;
};

TEST_F(MoneyStoreRows, ABundleOfOneItemShowsItLargeAndOtherBundlesFillTheirShelves) {
    // One row is used for each bundle in turn, so the checks also prove that slots and shelves of
    // the bundle before are switched off again.
    Show(Bundle("gems", {{kGems, 100}}));
    EXPECT_TRUE(single->GetNode().IsActive());
    EXPECT_EQ(single->quantityText->Text(), "x 100");
    EXPECT_EQ(row->bundleImage->sprite, SpriteRef("one"));
    EXPECT_THAT(ItemSlotsShown(), Each(false));
    EXPECT_FALSE(row->shelfA->IsActive());
    EXPECT_FALSE(row->shelfB->IsActive());

    // A bundle of one booster has no slot of its own, so it goes on the shelf.
    Show(Bundle("mallets", {{kMallet, 5}}));
    EXPECT_FALSE(single->GetNode().IsActive());
    EXPECT_THAT(ItemSlotsShown(), ElementsAre(false, true, false));
    EXPECT_FALSE(row->shelfA->IsActive());
    // A shelf shows as soon as one of its slots does: the Bomb's slot is off here, yet the shelf
    // it shares with the Mallet is on.
    EXPECT_TRUE(row->shelfB->IsActive());

    Show(Bundle("three", {{kGems, 50}, {kMallet, 2}, {kBomb, 1}}));
    EXPECT_THAT(ItemSlotsShown(), ElementsAre(true, true, true));
    EXPECT_EQ(row->itemEntries[2]->quantityText->Text(), "x 1");
    EXPECT_TRUE(row->shelfA->IsActive());
    EXPECT_EQ(row->priceText->Text(), "$1.99");
    EXPECT_FALSE(row->noAdsBanner->IsActive());

    // Gems alone would get the picture "one", but the promotion's picture goes before it.
    Show(Bundle("promoted", {{kGems, 10}}), true);
    EXPECT_EQ(row->bundleImage->sprite, SpriteRef("promo"));
}

TEST_F(MoneyStoreRows, APictureOfItsOwnAndTheNoAdsBannerAndAMissingPrice) {
    row->overrideIcons = {{"chest", SpriteRef("chest")}};
    // A bundle with a picture of its own shows it in the large slot, and the general bundle
    // picture is switched off so that there are not two.
    Show(Bundle("chest", {{kGems, 550}}));
    EXPECT_EQ(single->icon->sprite, SpriteRef("chest"));
    EXPECT_FALSE(row->bundleImage->GetNode().IsActive());

    // The removal of ads comes as one more package among the contents, and the row answers it with
    // the banner.
    StorePremium noAds =
        Bundle("no ads", {{kGems, 10}, {std::string(MoneyStoreList_Entry::kAdRemovalCurrencyID), 1}});
    // Show fills in a price, so the record is passed directly here to leave the price empty.
    row->SetEntryData({.storeData = noAds, .entryID = "noads"});
    EXPECT_TRUE(row->noAdsBanner->IsActive());
    EXPECT_EQ(row->priceText->Text(), "[Price Missing]");

    EXPECT_EQ(row->BundleSprite(0), SpriteRef("one"));
    EXPECT_EQ(row->BundleSprite(2), SpriteRef("many"));
    // An index past the end is held at the last picture, so a bundle of many items still gets one.
    EXPECT_EQ(row->BundleSprite(9), SpriteRef("many"));
}

TEST(MoneyStoreIcons, TheLargestHeapNotAboveTheAmountAndTheFirstSetThatHoldsEveryItem) {
    const std::vector<MoneyStorePanel::GemIconSelection> gems{
        {SpriteRef("small"), 100}, {SpriteRef("large"), 500}, {SpriteRef("large-too"), 500}};
    // The heap is the one with the highest threshold that the amount reaches: 499 passes 100 but
    // not 500. At 800 both heaps of 500 qualify and the later is taken. An amount below the lowest
    // threshold still gets the first picture, and just an empty table gives none.
    EXPECT_EQ(MoneyStorePanel::GetGemSprite(gems, 50), SpriteRef("small")) << "below every heap, the first";
    EXPECT_EQ(MoneyStorePanel::GetGemSprite(gems, 499), SpriteRef("small"));
    EXPECT_EQ(MoneyStorePanel::GetGemSprite(gems, 800), SpriteRef("large-too")) << "a later entry wins a tie";
    EXPECT_FALSE(MoneyStorePanel::GetGemSprite({}, 800));

    const std::vector<MoneyStorePanel::ItemIconSelection> items{{{kMallet}, SpriteRef("mallet")},
                                                                {{kMallet, kBomb}, SpriteRef("both")}};
    // The items are given in the opposite order to the table's set, which must not matter. The
    // first entry holds just the Mallet, so it is passed over for the one that holds both.
    const std::vector<std::string> both{kBomb, kMallet};
    const std::vector<std::string> unknown{"other"};
    EXPECT_EQ(MoneyStorePanel::GetItemSprite(items, both), SpriteRef("both"));
    // No set holds this item, so the first picture stands in for it.
    EXPECT_EQ(MoneyStorePanel::GetItemSprite(items, unknown), SpriteRef("mallet"));
    EXPECT_FALSE(MoneyStorePanel::GetItemSprite({}, both));
}

} // namespace
} // namespace varelon
