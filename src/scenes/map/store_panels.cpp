/*
 * Builds the shop frame, the booster store, the gem store, the buy-booster panel and the beginner
 * bundle's promotion out of kit widgets. Each builder lays out nodes and then hands the panel or
 * row component on them references to the labels, pictures and lists it works with, so the values
 * seen here are mostly placeholders. The lists hold only a content node and a template name, and
 * the rows under those names come from the builders that RegisterStoreTemplates registers. The gem
 * store is built once for the map and once for the board, differing in its layer and in how it
 * closes. Click handlers keep references to the menu and the screen controller, which must outlive
 * the panels.
 */
#include "scenes/map/store_panels.h"

#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "core/tween/lerp_tool.h"
#include "flow/promotions/promo_display.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/library/run_state.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_mask.h"
#include "scenes/kit/items.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/layers.h"
#include "scenes/kit/tap_feedback.h"
#include "ui/effects/graphic_effects.h"
#include "ui/lists/scroll_selector.h"
#include "ui/menu/main_menu.h"
#include "ui/screens/panel_sounds.h"
#include "ui/screens/present_panel_button.h"
#include "ui/screens/screen_controller.h"
#include "ui/store/buy_booster_panel.h"
#include "ui/store/money_store.h"
#include "ui/store/store_panels.h"
#include "ui/wallet/currency_displays.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace varelon {
namespace {

// The store builders refer to their rows by these names through TemplateRef, and
// RegisterStoreTemplates registers the builders under the same names, so both sides must go on
// using the constants.
constexpr const char* kPremiumRow = "StorePremiumRow";
constexpr const char* kMoneyRow = "StoreMoneyRow";
constexpr const char* kBuyBoosterRow = "StoreBuyBoosterRow";
constexpr const char* kBeginnerPromo = "PromoBeginnerBundle";
/// "PromoPanelData/BeginnerBundle", the panel of the beginner bundle.
constexpr const char* kBeginnerPromoPanel = "297ec42577ce95b93da58741af3d0943";

// An item and the name of its picture. Both pointers are borrowed, so they need strings that last
// for the whole run.
struct ShelfItem {
    const char* itemID;
    const char* icon;
};

// The order matters, because other code picks by index: the first three are the bar's boosters,
// the first two share a shelf with the currencies on a gem store card, and the beginner promotion
// takes entries 0, 1 and 5.
constexpr std::array<ShelfItem, 6> kBoosters{{
    {Items::kMallet, "ui/booster/mallet"},
    {Items::kBomb, "ui/booster/bomb"},
    {Items::kCrossBlast, "ui/booster/crossblast"},
    {Items::kPoof, "ui/booster/poof"},
    {Items::kMirrax, "ui/booster/mirrax"},
    {Items::kBoonsurge, "ui/booster/boonsurge"},
}};

/// The boosters of the board's bar, whose looks the buy-booster panel shows.
constexpr std::array<ShelfItem, 3> kBarBoosters{{kBoosters[0], kBoosters[1], kBoosters[2]}};

/// The colours down the face of a booster's card: warm at the top, cream at the foot.
const std::vector<Color> kCardGradient{Color::Hex(0xff9ec2, 0.7f), Color::Hex(0xffe27a), Color::Hex(0xffe27a),
                                       Color::Hex(0xff9ec2, 0.7f)};

// Gives the panel its own canvas, so that its sorting sets what it lies above or below, and
// stretches its root over the parent.
void Cover(Kit& kit, Sorting sorting) {
    kit.Root().Add<Canvas>(sorting);
    UiRect::Of(kit.Root()).Stretch();
}

/// The player's gems, for the stores that spend them.
Widget<Label> GemCounter(Kit& kit) {
    // The label only shows the amount; the PremiumCurrencyDisplay added to the same node is the
    // component that ties it to the player's gems.
    const auto gems = kit.Counter("Wallet", "ui/icon/gem").Size({340, 116});
    gems->GetNode().Add<PremiumCurrencyDisplay>();
    return gems;
}

/// A quiet message in a list while it has nothing to show.
Widget<Label> EmptyNotice(Kit& kit, const char* text) {
    return kit.Text(text, Theme::kCaption).Named("Empty").Wide();
}

/// Closes a store: through the menu when it was opened from the map, so that the map's buttons come back;
/// straight away when the shop's frame is still open beneath it.
template <auto kDismissFromMenu>
void CloseStore(MainMenu& menu, ScreenController& screens, PanelType type) {
    // This is asked when the player taps close, not when the panel is built, since the same store
    // can be reached either way. With the shop's frame presented, only the message for `type` is
    // queued and the frame stays; otherwise the MainMenu method given as the template argument
    // runs.
    if (screens.IsPresented(PanelType::GameShop)) {
        MessageCenter::QueueMessage<MessageID::DismissScreen>(type);
    } else {
        (menu.*kDismissFromMenu)();
    }
}

// ---- The rows

void BuildPremiumRow(Kit& kit) {
    // The entry sits on the row's root and is given its icons, name and price as they are made.
    // The mallet pictures, the name and the price of 0 are placeholders.
    auto& entry = kit.Root().Add<PremiumStoreList_Entry>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({740, 170});
    // A clear image covers the whole row, so that the button beside it has an area to tap without
    // drawing anything over the row.
    kit.Root().Add<Image>(kClear);
    auto& button = kit.Root().Add<Button>();
    const auto row = kit.ListRow({}).Stretch();

    // The negative spacing makes neighbouring pictures overlap by 26: four of 84 span 4 * 84 - 3 *
    // 26 = 258 instead of 336.
    const auto icons = kit.Row({}, -26).Named("Icons").Width(240);
    for (int i = 0; i < 4; ++i) {
        const auto icon = kit.Icon("ui/booster/mallet", 84).Named(fmt::format("Icon{}", i));
        entry.icons.emplace_back(*icon);
        icons.Add(icon);
    }
    const auto name = kit.Text("$Store_Mallet3", Theme::kBody.Sized(44)).Named("Name").Wide();
    name.Into(entry.nameText);
    const auto price = kit.Button("Buy", "<sprite=0> 0", Tone::Gold, {180, 110}).Into(entry.priceText);
    // The price button and the button on the row's root both call Select, so a tap on the price
    // does the same as a tap elsewhere on the row.
    price.OnClick(entry, [&entry] { entry.Select(); });
    row.Add(icons, name, price);
    TapFeedback::Give(button, row, Theme::kTapSound);
    button.clicked.Add(entry, [&entry] { entry.Select(); });
}

/// A slot of a bundle's shelf: the item, and how many.
template <class Slot>
Slot& BundleSlot(Kit& kit, const Widget<HorizontalLayout>& shelf, const ShelfItem& item) {
    // Slot has to offer _itemID, icon, quantityText and Shelf, as both the currency entry and the
    // bonus item entry do. The slot joins the shelf at once, so the order of calls is the order
    // from left to right. The component belongs to the slot's node; the returned reference is for
    // the caller to list it in the row's entries.
    const auto icon = kit.Icon(item.icon, 72).Named("Icon");
    const auto count = kit.Text("x 0", Theme::kCaption.Sized(32)).Named("Count").Width(88).Height(38);
    const auto slot = kit.Column({icon, count}, 0).Named("Slot");
    shelf.Add(slot);
    auto& entry = slot.GetNode().Add<Slot>();
    entry._itemID = item.itemID;
    entry.icon = *icon;
    entry.quantityText = *count;
    entry.Shelf = shelf.GetNode();
    return entry;
}

/// A card of the gem store's carousel, which sets its size.
constexpr Vec2 kMoneyCard{470, 1060};

// The root takes kMoneyCard, the same size that BuildMoneyStore gives the carousel as its item
// size. Changing one without the other would put the cards out of step with the scrolling.
void BuildMoneyRow(Kit& kit) {
    auto& entry = kit.Root().Add<MoneyStoreList_Entry>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size(kMoneyCard);
    const auto card = kit.Column({}, 8).Named("Card").With<Image>(SpriteRef("ui/row")).Stretch();
    card->padding = {24, 30, 24, 40};

    // The card in the middle stands at its full size; those beside it lean back.
    auto& grow = kit.Root().Add<LerpTool>();
    // The curve goes up and back down, so the scale is 0.86 at 0, full size at 0.5 and 0.86 again
    // at 1. The middle of the range is therefore the card in focus, and both ends are its
    // neighbours. Depth stays at 1 throughout.
    LerpToolItem lean(card.GetNode(), LerpToolProperty::Scale, Curve::Smooth({{0, 0}, {0.5f, 1}, {1, 0}}));
    lean.animStartScale = Vec3(0.86f, 0.86f, 1);
    lean.animEndScale = Vec3(1);
    grow.items.push_back(lean);

    // The bundle's picture; a bundle of one item shows that item large over it.
    const auto bundle = kit.Box("Bundle").Size({400, 320});
    const auto picture = kit.Icon("store/gems-heap", 300).Named("BundleImage").At(Align::kCenter, {0, 10});
    entry.bundleImage = *picture;
    // Starts hidden over the bundle's picture. Its entry goes into overrideEntries rather than
    // itemEntries, and its Shelf is this box itself, so it can be shown or hidden apart from the
    // two shelves.
    const auto single = kit.Box("Single").Stretch().Hidden();
    const auto singleIcon = kit.Icon("store/gems-pouch", 280).Named("SingleIcon").At(Align::kCenter, {0, 20});
    const auto singleCount = kit.Text("x 0", Theme::kHeading.Sized(56))
                                 .Named("SingleCount")
                                 .Size({300, 70})
                                 .At(Align::kBottom, {0, 0});
    single.Add(singleIcon, singleCount);
    auto& singleGems = single.GetNode().Add<MoneyStoreBundle_Entry_CurrencyData>();
    singleGems._itemID = Items::kGems;
    singleGems.icon = *singleIcon;
    singleGems.quantityText = *singleCount;
    singleGems.Shelf = single.GetNode();
    entry.overrideEntries.emplace_back(singleGems);
    bundle.Add(picture, single);
    // A list picked from by position, here from the smallest heap of gems to the largest, while
    // overrideIcons below is looked up by a bundle's key.
    entry.bundleIcons = {SpriteRef("store/gems-pouch"), SpriteRef("store/gems-chest"),
                         SpriteRef("store/gems-heap")};
    entry.promoIcon = SpriteRef("store/promo");
    entry.overrideIcons = {{"gems_medium", SpriteRef("store/gems-chest")}};

    // What a bundle of several items holds, four to a shelf: the currencies first, then the boosters.
    const auto name = kit.Text("$Store_GemsSmall", Theme::kHeading.Sized(46)).Named("Name").Wide().Height(90);
    name.Into(entry.nameText);
    const auto shelfA = kit.Row({}, 4).Named("ShelfA").Height(128);
    const auto shelfB = kit.Row({}, 4).Named("ShelfB").Height(128);
    entry.shelfA = shelfA.GetNode();
    entry.shelfB = shelfB.GetNode();
    // The items stand on a board of wood.
    for (const auto& shelf : {shelfA, shelfB}) {
        // The padding lifts the items 16 above the shelf's lower edge, so that they rest on the
        // board, which is 18 high, with an overlap of 2.
        shelf->padding.bottom = 16;
        const auto board = kit.Picture("store/shelf").Named("Board").Height(18);
        shelf.Add(board);
        // Anchored to both lower corners with no extra width, the board is as wide as its shelf
        // whatever that width is, and it grows upwards from the bottom edge.
        UiRect::Of(board).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({0, 18});
        // Without this the shelf's row layout would treat the board as one more item and place it
        // beside the slots.
        board.GetNode().Require<LayoutElement>().ignoreLayout = true;
        // As the first child the board is drawn before the slots, so the items appear in front of
        // it. Slots added later come after it and keep that order.
        board.GetNode().SetSiblingIndex(0);
    }
    entry.itemEntries.emplace_back(
        BundleSlot<MoneyStoreBundle_Entry_CurrencyData>(kit, shelfA, {Items::kGems, "ui/icon/gem"}));
    entry.itemEntries.emplace_back(
        BundleSlot<MoneyStoreBundle_Entry_CurrencyData>(kit, shelfA, {Items::kTickets, "ui/reward/ticket"}));
    // Gems and tickets already fill two places on the first shelf, so boosters 0 and 1 complete
    // its four, and boosters 2 to 5 make the four of the second. A seventh booster would put five
    // on the second shelf.
    for (std::size_t i = 0; i < kBoosters.size(); ++i) {
        entry.itemEntries.emplace_back(
            BundleSlot<MoneyStoreBundle_Entry_BonusItem>(kit, i < 2 ? shelfA : shelfB, kBoosters[i]));
    }

    const auto price = kit.Picture("ui/pill").Named("PricePill").Size({240, 106});
    const auto priceText =
        kit.Text("0.00", Theme::kHeading.Sized(48)).Named("Price").Stretch({10, 10, 10, 18});
    price.Add(priceText);
    entry.priceText = *priceText;
    // Hidden at first; the entry holds the node so that it can show the banner for a bundle that
    // brings it.
    const auto noAds = kit.Picture(std::string(Theme::Sprite("ui/button", Tone::Pink).Name()))
                           .Named("NoAds")
                           .Size({200, 80})
                           .Hidden();
    noAds.Add(kit.Text("$MoneyStore_NoAds", Theme::kCaption.Sized(32)).Stretch({8, 6, 8, 12}));
    entry.noAdsBanner = noAds.GetNode();
    // The empty box takes the height left over, which pushes the price and the banner to the foot
    // of the card whatever stands above them. The Side column keeps a fixed height of 200, so the
    // price does not depend on the banner for its room.
    card.Add(bundle, name, shelfA, shelfB, kit.Box("Space").Wide(),
             kit.Column({price, noAds}, 8).Named("Side").Height(200));
}

// One offer in the buy-booster panel: the booster, how many of it, and a button with the price in
// gems. Only the button buys; unlike the premium row, the row itself takes no taps.
void BuildBuyBoosterRow(Kit& kit) {
    auto& entry = kit.Root().Add<BuyBooster_Entry>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({740, 170});
    const auto row = kit.ListRow({}).Stretch();
    const auto icon = kit.Icon("ui/booster/mallet", 110).Named("Booster").Into(entry.itemImage);
    const auto quantity = kit.Text("0", Theme::kHeading.Sized(60)).Named("Quantity").Width(110);
    quantity.Into(entry.quantityText);
    const auto sale = kit.Picture(std::string(Theme::Sprite("ui/button", Tone::Pink).Name()))
                          .Named("Sale")
                          .Size({210, 80})
                          .Hidden();
    const auto saleText = kit.Text("$Generic_Label_Percent_Extra", Theme::kCaption.Sized(34))
                              .Named("SaleText")
                              .Stretch({8, 6, 8, 14});
    saleText->look = Theme::LetteringOn(Tone::Pink);
    sale.Add(saleText);
    entry.saleBanner = sale.GetNode();
    // The entry keeps the LocalizedString of the label and not the label itself, so the percentage
    // text is set through localization, whereas the quantity and the price are written as plain
    // text.
    entry.saleText = saleText.GetNode().Get<LocalizedString>();
    const auto buy = kit.Button("Buy", "<sprite=0> 0", Tone::Gold, {220, 116}).Into(entry.priceText);
    buy.OnClick(entry, [&entry] { entry.Buy(); });
    // The sale banner lies in the wide box between the quantity and the button, so showing or
    // hiding it does not move either of them.
    row.Add(icon, quantity, kit.Box("Space").Wide().Add(sale), buy);
    sale.At(Align::kCenter);
}

// ---- The promotion of the beginner bundle

void BuildBeginnerPromo(Kit& kit) {
    // The panel has the same size, 900 by 1100, as the anchor that AddPromoDisplay prepares for
    // promotions.
    auto& panel = kit.Root().Add<BeginnerBundlePromoPanel>();
    Widget(kit.Root(), UiRect::Of(kit.Root())).Size({900, 1100});
    const auto card = kit.Frame("$Promo_Beginner_Header", 860).Named("PromoCard").At(Align::kCenter);

    // The bundle's box sways on a ray of light.
    const auto art = kit.Box("PromoArt").Size({400, 300});
    const auto rays = kit.Picture("ui/rays").Named("PromoRays").Size({460, 460}).At(Align::kCenter);
    rays->color = Color::Hex(0xffe27a, 0.8f);
    // A full turn in 12 seconds is 30 degrees a second. The last angle looks the same as the
    // first, so the loop has no visible jump.
    rays.GetNode().Add<Animator>().AddState("Playing",
                                            AnimationClip().Rotation(rays, {{0, 0}, {12, 360}}).Loop());
    // The box squashes and stretches as it bobs, between a pose at rest and a pose pressed down.
    const auto box = kit.Box("PromoBox").Size({280, 243}).At(Align::kCenter);
    auto& squash = box.GetNode().Add<DeformableImage>();
    squash._sprite = SpriteRef("store/promo");
    // The corners run from the lower left up and round to the lower right, and both poses must
    // list them in the same order to blend. The rest pose is 280 wide and 242 high; the pressed
    // one is 304 wide at its foot, 268 at its top and 221 high. The foot stays at -121 in both, so
    // the box squashes against the ground.
    squash._poseA = {{-140, -121}, {-140, 121}, {140, 121}, {140, -121}};
    squash._poseB = {{-152, -121}, {-134, 100}, {134, 100}, {152, -121}};
    squash.GoToPoseA();
    squash.takesHits = false;
    // The blend presses down over half a second and springs back by 0.8. OutBack overshoots its
    // target, so the value dips below 0 before settling, which gives the stretch. It then rests
    // for a second until the loop restarts at 1.8.
    box.GetNode().Add<Animator>().AddState(
        "Playing", AnimationClip()
                       .Value(Callback<void(float)>(squash, [&squash](float t) { squash.LerpPose(t); }),
                              {{0, 0}, {0.5f, 1, Ease::InOut}, {0.8f, 0, Ease::OutBack}, {1.8f, 0}})
                       .Loop());

    // Sparkles rise around it, each warming in and fading out over its life.
    const auto sparkles = kit.Box("PromoSparkles").Size({10, 10}).At(Align::kCenter);
    // At 6 a second, with lives of 1.2 to 1.8 seconds, about 7 to 11 sparkles are on screen at
    // once. They move in local space, so they follow the panel if it moves.
    sparkles.GetNode().Add<ParticleSystem>(ParticleSettings{.loop = true,
                                                            .rate = 6,
                                                            .space = ParticleSettings::Space::Local,
                                                            .shape = ParticleSettings::Shape::Box,
                                                            .extent = {170, 110},
                                                            .direction = {80, 100},
                                                            .life = {1.2f, 1.8f},
                                                            .speed = {30, 60},
                                                            .size = {28, 44},
                                                            .spin = {-90, 90},
                                                            .sprites = {SpriteRef("ui/twinkle")}},
                                           Sorting{SortingLayer::UI, 0}, Blend::Additive);
    // The curves are matched by position, so their order must stay as ParticleCurves expects. Each
    // runs over a sparkle's life from 0 to 1: the last peaks at a quarter of it, which is 0.4
    // seconds into a life of 1.6.
    sparkles.GetNode().Add<ParticleCurves>(std::array<Curve, ParticleCurves::NUM_CURVES>{
        Curve::Constant(1), Curve::Lines({{0, 1}, {1, 0.8f}}), Curve::Lines({{0, 1}, {1, 0.5f}}),
        Curve::Smooth({{0, 0}, {0.25f, 1}, {1, 0}})});
    art.Add(rays, box, sparkles);

    const auto lines = kit.Row({}, 16).Named("PromoLines");
    // Makes one line of the bundle and lists it in the panel. _itemID is set on the concrete entry
    // type, while the picture, count and shelf go through the shared base. All lines have the same
    // Shelf, the row that holds them.
    const auto line = [&](const ShelfItem& item, bool currency) {
        const auto icon = kit.Icon(item.icon, 100).Named("Icon");
        const auto count = kit.Text("x 0", Theme::kHeading.Sized(44)).Named("Count").Width(130).Height(56);
        const auto slot = kit.Column({icon, count}, 0).Named("Line");
        lines.Add(slot);
        MoneyStoreBundle_Entry* entry = nullptr;
        if (currency) {
            auto& made = slot.GetNode().Add<MoneyStoreBundle_Entry_CurrencyData>();
            made._itemID = item.itemID;
            entry = &made;
        } else {
            auto& made = slot.GetNode().Add<MoneyStoreBundle_Entry_BonusItem>();
            made._itemID = item.itemID;
            entry = &made;
        }
        entry->icon = *icon;
        entry->quantityText = *count;
        entry->Shelf = lines.GetNode();
        panel.itemEntries.emplace_back(*entry);
    };
    line({Items::kGems, "ui/icon/gem"}, true);
    line(kBoosters[0], false);
    line(kBoosters[1], false);
    line(kBoosters[5], false);

    const auto look = kit.Button("PromoLook", "$Promo_Beginner_Look", Tone::Green);
    look.OnClick(panel, [&panel] { panel.OnPromoClicked(); });
    const auto close = kit.CloseButton().Named("PromoClose");
    close.OnClick(panel, [&panel] { panel.OnPromoDismissed(); });
    card.Add(art, kit.Text("$Promo_Beginner_About").Wide(), lines, look, close);
}

/// The templates of the promotions, by the index that the remote configuration gives. They live for the
/// run, so that the beginner bundle is offered once for each count of interstitials.
struct PromoTemplates {
    // The position in the table is the index being looked up: 0 is the plain template and 1 the
    // beginner bundle, both showing the same panel. New templates belong at the end, or the
    // existing indices would change their meaning.
    PromoTemplates() {
        auto plain = std::make_shared<PromoTemplate>();
        plain->AssetDataID = kBeginnerPromoPanel;
        auto beginner = std::make_shared<PromoBeginnerBundle>();
        beginner->AssetDataID = kBeginnerPromoPanel;
        table = {std::move(plain), std::move(beginner)};
    }

    std::vector<std::shared_ptr<PromoTemplate>> table;
};

// ---- The panels

void BuildGameShop(Kit& kit, MainMenu& menu) {
    // The shop's frame sells nothing itself: its two offers open the booster store and the gem
    // store, and these find the frame still presented when they close.
    Cover(kit, Layers::kFooterPanels);
    const auto dialog = kit.Dialog<GameShopPanel>("$Shop_Header");
    dialog.With<PanelSounds>();

    // Builds one offer as two layers. The holder carries the tap area, the button and the
    // component that presents `type`; the face, its child, carries the looks and gets the tap
    // feedback.
    const auto offer = [&](const char* name, const char* icon, const char* title, const char* about,
                           PanelType type, Tone tone) {
        const auto holder = kit.Box(name).Height(260).Wide();
        holder.GetNode().Add<Image>(kClear);
        auto& button = holder.GetNode().Add<Button>();
        auto& opens = holder.GetNode().Add<PresentPanelButton>(type);
        button.clicked.Add(opens, [&opens] { opens.PresentPanel(); });

        const auto face = kit.ListRow({}).Named("Face").Stretch();
        // A warm light behind the picture, brighter at its top.
        const auto glow = kit.Box("Glow").Size({240, 240});
        auto& light = glow.GetNode().Add<GradientImage>();
        light.m_Sprite = SpriteRef("ui/glow");
        light.vertColors = kCardGradient;
        // The glow is only decoration, so it must not catch taps meant for the button beneath the
        // face.
        light.takesHits = false;
        const auto words =
            kit.Column({kit.Text(title, Theme::kHeading), kit.Text(about, Theme::kCaption.Sized(36)).Wide()},
                       6)
                .Width(400);
        const auto picture = kit.Icon(icon, 180);
        const auto go = kit.Icon(std::string(Theme::Sprite("ui/round", tone).Name()), 96).Named("Go");
        go.Add(kit.Icon("ui/glyph/right", 60).At(Align::kCenter));
        // The glow and the picture share one spot, 130 from the left edge, and the glow is added
        // first so that it is drawn behind.
        face.Add(glow.At(Align::kLeft, {130, 0}), picture.At(Align::kLeft, {130, 0}),
                 words.At(Align::kCenter, {40, 0}), go.At(Align::kRight, {-70, 0}));
        holder.Add(face);
        TapFeedback::Give(button, face, Theme::kTapSound);
        return holder;
    };
    dialog.Add(offer("Boosters", "ui/booster/bomb", "$Shop_Boosters", "$Shop_Boosters_About",
                     PanelType::ItemStore, Tone::Green),
               offer("Gems", "store/gems-chest", "$Shop_Gems", "$Shop_Gems_About", PanelType::MoneyStore,
                     Tone::Purple),
               kit.CloseButton().OnClick(menu, [&menu] { menu.DismissGameShopPanel(); }));
}

// The booster store. Selecting a row leads to a question, and the purchase goes on only through
// ConfirmSelection.
void BuildItemStore(Kit& kit, MainMenu& menu, ScreenController& screens) {
    Cover(kit, Layers::kItemStore);
    const auto dialog = kit.Dialog<PremiumStorePanel>("$ItemStore_Header");
    dialog.With<PanelSounds>();
    PremiumStorePanel& panel = *dialog;

    const auto list = kit.List("Offers", 1020);
    // The list must have a child named Content, because the result of Find is dereferenced at
    // once. The rows are made under that node, and the empty notice is moved there too, so that it
    // shows where the rows would be.
    Node& content = *list.GetNode().Find("Content");
    const auto empty = EmptyNotice(kit, "$ItemStore_Empty").Hidden();
    empty.GetNode().SetParent(content);
    panel.emptyNotice = empty.GetNode();
    panel.storeList = {content, TemplateRef(kPremiumRow)};

    // The question before a purchase, over the list.
    const auto confirm = kit.Box("Confirm").Stretch().Hidden();
    confirm.GetNode().Add<Image>(Theme::kDimmer);
    const auto card = kit.Frame({}, 720).Named("ConfirmCard").At(Align::kCenter);
    const auto question = kit.Text("$Store_Confirm_Purchase", Theme::kHeading).Named("Question").Wide();
    panel.confirmationText = question.GetNode().Get<LocalizedString>();
    card.Add(question, kit.Row({kit.Button("No", "$Store_Confirm_No", Tone::Purple, Theme::kSmallButtonSize)
                                    .OnClick(&PremiumStorePanel::CancelSelection),
                                kit.Button("Yes", "$Store_Confirm_Yes", Tone::Green, Theme::kSmallButtonSize)
                                    .OnClick(&PremiumStorePanel::ConfirmSelection)}));
    confirm.Add(card);
    panel.confirmationPanel = confirm.GetNode();

    const auto close = kit.CloseButton().OnClick(menu, [&menu, &screens] {
        CloseStore<&MainMenu::DismissItemStorePanel>(menu, screens, PanelType::ItemStore);
    });
    dialog.Add(GemCounter(kit), list, close);
    // Over the whole dialog, so that it covers the list and the close button too.
    confirm.GetNode().SetParent(kit.Root());
}

/// The gem store, on the kit's node; `close` is what its close button does.
void BuildMoneyStore(Kit& kit, Sorting sorting, std::function<void()> close) {
    Cover(kit, sorting);
    // Light behind the frame, which widens on a wide screen.
    const auto glow = kit.Picture("ui/rays").Named("Backdrop").Size({1000, 1000}).At(Align::kCenter);
    glow->color = Color::Hex(0xffe27a, 0.35f);
    const auto dialog = kit.Dialog<MoneyStorePanel>("$MoneyStore_Header");
    dialog.With<PanelSounds>();
    MoneyStorePanel& panel = *dialog;
    // The rays were made on the root and now move into the dialog's node, which kit.Dialog must
    // have created under the name Dialog. Index 1 puts them after its first child and before the
    // rest, so that the frame is drawn over them.
    glow.GetNode().SetParent(*kit.Root().Find("Dialog"));
    glow.GetNode().SetSiblingIndex(1);
    panel.backgroundTransform = UiRect::Of(glow.GetNode());
    // The ratio is width divided by height: a screen of 1080 by 2160 gives 0.5, and one of 1536 by
    // 2048 gives 0.75. The narrow overlay has the size the rays were built with; the wide one is
    // half as large again and 40 higher.
    panel.NarrowConfig = {.WidthToHeightRatio = 0.5f,
                          .ScrollContentScale = 1,
                          .OverlayPosition = {0, 0},
                          .OverlaySize = {1000, 1000}};
    panel.WideConfig = {.WidthToHeightRatio = 0.75f,
                        // The cards keep their size, so that the focus stays in the middle.
                        .ScrollContentScale = 1,
                        .OverlayPosition = {0, 40},
                        .OverlaySize = {1500, 1500}};

    // The bundles go round as cards across the panel: one in the middle, and its neighbours fading in from
    // its sides, which cut them off.
    const auto bundles = kit.Box("Bundles").Wide().Height(1100);
    const auto content = kit.Box("Content");
    auto& cards = content.GetNode().Add<ScrollSelector2dContent>();
    // With a gap of 24 between cards 470 wide, one card's place is 494 from the next. The box
    // above is 1100 high, which leaves 40 to spare around a card of 1060.
    cards.ItemSize = kMoneyCard;
    cards.SpacingSize = {24, 0};
    bundles.Add(kit.Box("Viewport").Stretch().With<RectMask>().With<Image>(kClear).Add(content));
    panel.carousel = bundles.GetNode().Add<ScrollSelector2d>(Handle(UiRect::Of(content.GetNode())));
    const auto empty = EmptyNotice(kit, "$MoneyStore_Empty").At(Align::kCenter).Hidden();
    bundles.Add(empty);
    panel.emptyNotice = empty.GetNode();
    // The list fills the same node that the carousel scrolls, so each row made from the template
    // becomes a card.
    panel.storeList = {content.GetNode(), TemplateRef(kMoneyRow)};

    dialog.Add(kit.Text("$MoneyStore_Notice", Theme::kCaption.Sized(36)).Named("Notice").Wide(), bundles,
               kit.CloseButton().OnClick(panel, [close = std::move(close)] { close(); }));
}

void BuildBuyBooster(Kit& kit) {
    Cover(kit, Layers::kBuyBooster);
    const auto dialog = kit.Dialog<BuyBoosterPanel>("$BuyBooster_Header", {.opensAtOnce = true});
    dialog.With<PanelSounds>();
    BuyBoosterPanel& panel = *dialog;

    // The booster as the bar shows it.
    const auto look = kit.Box("Booster").Size({200, 200});
    // The three pictures lie on top of each other in the centre, each paired with its item's ID.
    // None is hidden here, so it is for the panel to leave visible only the one for the booster on
    // offer.
    for (const ShelfItem& booster : kBarBoosters) {
        const auto slot = kit.Icon("ui/slot", 190).Named("Mock").At(Align::kCenter);
        slot.Add(kit.Icon(booster.icon, 150).At(Align::kCenter));
        look.Add(slot);
        panel.MockButtons.push_back({slot.GetNode(), booster.itemID});
    }
    const auto name = kit.Text("$Item_Mallet_Name", Theme::kHeading).Named("BoosterName").Wide();
    const auto about = kit.Text("$Item_Mallet_Description", Theme::kCaption).Named("BoosterAbout").Wide();
    // The mallet's keys are placeholders; the panel gets the localized components so that it can
    // put in the texts of another booster.
    panel.ItemNameText = name.GetNode().Get<LocalizedString>();
    panel.ItemDescText = about.GetNode().Get<LocalizedString>();
    const auto list = kit.List("Offers", 420);
    panel.itemAnchor = {*list.GetNode().Find("Content"), TemplateRef(kBuyBoosterRow)};
    // This panel closes by a queued message alone and needs no menu, which lets it be built on the
    // board, where there is none at hand.
    dialog.Add(look, name, about, GemCounter(kit), list, kit.CloseButton().OnClick(panel, [] {
        MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::BuyBooster);
    }));
}

} // namespace

// ScreenController must already be bound in the scene's services, since it is resolved before any
// panel is built. Each panel gets its own child of the map's root; the kits are locals, and only
// the nodes they fill remain.
void BuildShopPanels(Kit& map, MainMenu& menu) {
    auto& screens = map.Root().GetScene().Services().Resolve<ScreenController>();
    Kit shop(map.Root().AddChild("GameShop"));
    BuildGameShop(shop, menu);
    Kit items(map.Root().AddChild("ItemStore"));
    BuildItemStore(items, menu, screens);
    Kit money(map.Root().AddChild("MoneyStore"));
    BuildMoneyStore(money, Layers::kMoneyStore, [&menu, &screens] {
        CloseStore<&MainMenu::DismissMoneyStorePanel>(menu, screens, PanelType::MoneyStore);
    });
}

PromoDisplay& AddPromoDisplay(Scene& scene, Kit& map) {
    Kit kit(map.Root().AddChild("Promo"));
    Cover(kit, Layers::kPromotion);
    // The display stays active, so that its loading runs; what it shows comes and goes.
    const auto shown = kit.Box("PromoShown").Stretch();
    const auto anchor = kit.Box("PromoAnchor").Size({900, 1100}).At(Align::kCenter);
    shown.Add(kit.Box("Dimmer").Stretch().With<Image>(Theme::kDimmer), anchor);

    auto& display = kit.Root().Add<PromoDisplay>();
    display.PromoPanelParent = shown.GetNode();
    display.PromoPanelAnchor = anchor.GetNode();
    // The templates come from the run's state and not from this scene, and they are shared
    // pointers, so a display built for a later map goes on with the same template objects and what
    // they remember.
    display.promoTemplateByServerID = RunState<PromoTemplates>().table;
    auto& show = kit.Root().Add<LerpTool>();
    show.animDuration = 0.45f;
    // The panel comes up from 1500 below. At 0.7 of the way, about 0.32 seconds in, the curve
    // reaches 1.06, which puts it at -1500 + 1500 * 1.06 = 90 above the centre before it settles
    // at 0.
    LerpToolItem slide(anchor.GetNode(), LerpToolProperty::PositionY,
                       Curve::Smooth({{0, 0}, {0.7f, 1.06f}, {1, 1}}));
    slide.animStartPosition = {0, -1500, 0};
    slide.animEndPosition = {0, 0, 0};
    show.items.push_back(slide);
    display.ShowAnim = show;
    // Only the child is switched off. Hiding the kit's root instead would also stop the display
    // that sits on it.
    shown.GetNode().SetActive(false);

    scene.Services().BindInstance(display).As<IPromoDisplay>();
    return display;
}

// The stores that can open during play, on their own layers. There is no MainMenu here and no shop
// frame to return to, so the gem store closes with the plain message in place of CloseStore.
void BuildBoardStorePanels(Node& root) {
    Kit buyBooster(root.AddChild("BuyBoosterPanel"));
    BuildBuyBooster(buyBooster);
    Kit money(root.AddChild("MoneyStore"));
    BuildMoneyStore(money, Layers::kBoardMoneyStore,
                    [] { MessageCenter::QueueMessage<MessageID::DismissScreen>(PanelType::MoneyStore); });
}

// Each name needs its builder registered by the time a list or a promotion makes something from
// it, so this has to run before the panels are filled.
void RegisterStoreTemplates() {
    Templates::Register(kPremiumRow, Kit::Builder(BuildPremiumRow));
    Templates::Register(kMoneyRow, Kit::Builder(BuildMoneyRow));
    Templates::Register(kBuyBoosterRow, Kit::Builder(BuildBuyBoosterRow));
    Templates::Register(kBeginnerPromo, Kit::Builder(BuildBeginnerPromo));
}

} // namespace varelon
