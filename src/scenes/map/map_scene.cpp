#include "scenes/map/map_scene.h"

#include "ads/banner_placement.h"
#include "content/audio/music_on_load.h"
#include "content/localization/components/localized_string.h"
#include "core/messages/message_center.h"
#include "flow/map/map_intro_sequence.h"
#include "flow/notifications/review_requester.h"
#include "flow/promotions/promo_display.h"
#include "flow/tutorials/organic_tutorial_manager.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_mask.h"
#include "platform/widgets/ui_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"
#include "scenes/level_start/level_start_panels.h"
#include "scenes/map/map_panels.h"
#include "scenes/map/options_panels.h"
#include "scenes/map/social_panels.h"
#include "scenes/map/store_panels.h"
#include "scenes/tutorials/tutorial_overlay.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_loader.h"
#include "ui/map/map_node.h"
#include "ui/menu/main_menu.h"
#include "ui/player/player_widgets.h"
#include "ui/tutorials/tutorial_focus.h"
#include "ui/wallet/currency_displays.h"

#include <array>
#include <string>
#include <vector>

namespace varelon {
namespace {

constexpr const char* kMapMusic = "d4a0c7e2b93f4e61a8b5c2f7e1d09a36";
constexpr const char* kStarPunchSound = "5b8e2f4c19d04a7e9c3f61a2d7e08b44";
constexpr const char* kFinalStarSound = "a3d91c6e7f2b4085b1e4c9d0f6a2378e";
constexpr const char* kLevelOpenSound = "e71b0d3c5a9f48e2a6c4b8d1f0e3a952";
constexpr const char* kHeartGainedSound = "6a5b3cb1b0bc42eda3265a6aff631219";
constexpr const char* kHeartLostSound = "634e41979cee454da1fa451af7888219";
/// Where a player's complaint goes.
constexpr const char* kSupportAddress = "support@varelon-pomtrix.example";
constexpr const char* kGemItem = "ac8d884ca862aa2fe70c7693059eb1b1";
/// Beyond the banner's own height, what the footer moves up when a banner shows.
constexpr float kBannerRoom = 120;
/// The tutorial that shows the way to a heart for a video; until it has been seen, the heart does not glow.
/// "TutorialData/OutOfHearts", "TutorialData/MapHomeButton" and "TutorialMoments/Map".
constexpr const char* kWatchForHeartTutorial = "e93a7766ad0f0ee5062b282a9e2995cc";
constexpr const char* kFocusLevelTutorial = "608e73a56a6aa93d07e65a3bda0d2e38";
/// "TutorialData/MapShopButton".
constexpr const char* kShopTutorial = "f0634e1fd22845328602fcb3745d5958";
/// "TutorialData/MapInventoryButton" and "TutorialData/MapStoryButton".
constexpr const char* kInventoryTutorial = "f5a471afd424406983ec2ebb3fea789a";
constexpr const char* kStoryTutorial = "cd1756acf46a4160921f3c726ba48b55";
constexpr const char* kMapTutorialMoments = "4f91397c1b546a45e708f7cda6cadfdc";

constexpr const char* kFocusTemplate = "MapNodeFocus";
constexpr const char* kUnlockTemplate = "MapLevelUnlock";
constexpr const char* kStarBurstTemplate = "MapStarBurst";
constexpr const char* kFinalStarBurstTemplate = "MapFinalStarBurst";
constexpr const char* kFlyingGemTemplate = "MapFlyingGem";
constexpr const char* kNodeTemplate = "MapLevelNode";
constexpr const char* kHeaderSparkleTemplate = "MapHeaderSparkle";
constexpr const char* kFooterSparkleTemplate = "MapFooterSparkle";

/// "Map/Orchard": the orchard's levels and where they lie on the road.
constexpr const char* kOrchardMap = "b904beff541ca8a444ae0357c6852d74";
/// As many as the orchard's map holds, for the length of the road.
constexpr std::size_t kLevelCount = 9;
constexpr float kFirstNodeY = 300;
/// Half of one bend of the road.
constexpr float kNodeGap = 360;
constexpr float kNodeX = 240;
constexpr float kNodeSize = 190;
constexpr float kContentHeight = kFirstNodeY + kNodeGap * (kLevelCount - 1) + 520;

struct Tree {
    const char* sprite;
    Vec2 position;
    float scale;
};

constexpr Tree kTrees[] = {
    {"orchard/apple-tree", {390, 120}, 0.55f},   {"orchard/orange-tree", {-420, 520}, 0.5f},
    {"orchard/apple-tree", {-400, 1180}, 0.6f},  {"orchard/orange-tree", {420, 1500}, 0.52f},
    {"orchard/orange-tree", {-430, 1950}, 0.5f}, {"orchard/apple-tree", {400, 2250}, 0.58f},
    {"orchard/apple-tree", {-400, 2650}, 0.55f}, {"orchard/orange-tree", {430, 3000}, 0.56f},
    {"orchard/orange-tree", {-420, 3400}, 0.5f}, {"orchard/apple-tree", {400, 3700}, 0.5f},
};

Node& Animated(Node& node, AnimationClip clip) {
    node.Add<Animator>().AddState("Playing", std::move(clip));
    return node;
}

/// Puts the middle of a piece at a point of the road, which runs up from the bottom of the map.
Node& OnRoad(Node& piece, Vec2 size, Vec2 place) {
    UiRect::Of(piece).SetAnchors(Align::kCenter, Align::kCenter).SetSize(size).SetAnchoredPosition(place);
    return piece;
}

Vec2 NodePlace(std::size_t i) {
    return {i % 2 == 0 ? -kNodeX : kNodeX, kFirstNodeY + kNodeGap * static_cast<float>(i)};
}

void Scenery(Kit& kit, Node& road) {
    for (int bend = -1; kFirstNodeY + 720.0f * static_cast<float>(bend) < kContentHeight; ++bend) {
        const float y = kFirstNodeY + 720.0f * static_cast<float>(bend) + 360;
        road.AddChild("Meadow",
                      [&](Node& tile) { tile.Add<Image>(SpriteRef("map/grass")).takesHits = false; });
        OnRoad(*road.Children().back(), {1080, 722}, {0, y});
        const auto piece = kit.Picture("map/road");
        road.AddChild("Bend");
        Node& bendNode = *road.Children().back();
        piece.GetNode().SetParent(bendNode);
        OnRoad(bendNode, {1080, 720}, {0, y});
        UiRect::Of(piece).Stretch();
    }
    float sway = 4;
    for (const Tree& tree : kTrees) {
        const auto picture = kit.Picture(tree.sprite);
        picture->GetRect().SetPivot(picture->sprite.Pivot());
        picture.GetNode().SetParent(road);
        UiRect::Of(picture).SetAnchors(Align::kCenter, Align::kCenter).SetAnchoredPosition(tree.position);
        picture.GetNode().SetScale(tree.scale);
        Animated(picture, AnimationClip().Rotation(picture, {{0, -1}, {sway / 2, 1}, {sway, -1}}).Loop());
        sway += 0.41f;
    }
}

/// One level's node; the map loader puts it in its place and gives it its level.
void LevelNode(Kit& kit) {
    Node& node = kit.Root();
    UiRect::Of(node).SetAnchors(Align::kCenter, Align::kCenter).SetSize({kNodeSize, kNodeSize});
    node.Add<Image>(kClear);
    auto& mapNode = node.Add<MapNode>();
    auto& button = node.Add<Button>();

    const auto face = kit.Box("Face").Stretch();
    const auto icon = kit.Picture("map/node-locked").Named("Icon").Stretch();
    const auto number = kit.Text("", Theme::kBanner.Sized(78)).Named("Number").Stretch({0, 0, 0, 14});
    face.Add(icon, number);

    constexpr std::array<Vec2, 3> kStarPlaces{Vec2{-64, 96}, Vec2{0, 118}, Vec2{64, 96}};
    std::array<Handle<Node>, 3> frames;
    std::array<Handle<Node>, 3> stars;
    for (std::size_t s = 0; s < 3; ++s) {
        const float size = s == 1 ? 76 : 62;
        const auto frame = kit.Icon("ui/icon/star-empty", size).Named("StarFrame" + std::to_string(s + 1));
        const auto star = kit.Icon("ui/icon/star", size).Named("Star" + std::to_string(s + 1));
        frame.At(Align::kCenter, kStarPlaces[s]);
        star.At(Align::kCenter, kStarPlaces[s]);
        face.Add(frame, star);
        frames[s] = frame.GetNode();
        stars[s] = star.GetNode();
    }

    TapFeedback::Give(button, face, Theme::kTapSound);
    button.clicked.Add(mapNode, [&mapNode] { mapNode.SelectNode(); });

    mapNode._icon = *icon;
    mapNode._button = button;
    mapNode._indexText = *number;
    mapNode._starFrame1 = frames[0];
    mapNode._starFrame2 = frames[1];
    mapNode._starFrame3 = frames[2];
    mapNode._star1 = stars[0];
    mapNode._star2 = stars[1];
    mapNode._star3 = stars[2];
    mapNode.focusedVfxPrefab = TemplateRef(kFocusTemplate);

    // The nodes pop up one after the other as the map opens.
    const Node* road = node.Parent();
    const float order = road ? static_cast<float>((road->Children().size() - 1) % 6) : 0;
    const float delay = 0.05f * order;
    Animated(face, AnimationClip().Scale(face, {{delay, 0}, {delay + 0.45f, 1, Ease::OutBack}}));
}

Node& Pin(Kit& kit, Node& road, MainScreenPanel& screen) {
    Node& pin = road.AddChild("Pin");
    OnRoad(pin, {130, 170}, NodePlace(0));
    Kit inside(pin);
    const auto down = inside.Picture("map/pin").Named("PinDown");
    const auto up = inside.Picture("map/pin").Named("PinUp").Hidden();
    up.GetNode().SetRotation(180);
    Animated(down, AnimationClip()
                       .Position(down, {{0, {0, 0}}, {0.5f, {0, 26}, Ease::Out}, {1, {0, 0}, Ease::In}})
                       .Loop());
    screen._nodeProgressPin = pin;
    screen._nodeProgressPinDownImage = down.GetNode();
    screen._nodeProgressPinUpImage = up.GetNode();
    screen._nodeProgressPinOffset = {0, 150};
    static_cast<void>(kit);
    return pin;
}

/// The hearts, with the time to the next one. A tap opens the hearts panel; while none is left and a video
/// would bring one back, the heart glows.
Widget<> HeartsCounter(Kit& kit, MainMenu& menu) {
    const auto counter = kit.Counter("Hearts", "ui/icon/heart").Size({360, 124});
    auto& display = counter.GetNode().Add<PlayerHeartDisplay>();
    display.labelHearts = *counter;
    display.heartGainedSound = kHeartGainedSound;
    display.heartLostSound = kHeartLostSound;
    // The count keeps to the left of the pill, and the time to the next heart takes the right.
    UiRect::Of(counter->GetNode()).Stretch({136, 18, 170, 24});
    const auto time = kit.Text("$Main_Hearts_Full", Theme::kBody.Sized(44)).Named("HeartTime");
    counter.Add(time);
    time.Stretch({186, 18, 26, 24});
    display.labelTimeToNext = time.GetNode().Get<LocalizedString>();

    const auto glow = kit.Picture("ui/glow").Named("WatchForHeart").Size({230, 230});
    counter.Add(glow);
    glow.GetNode().SetSiblingIndex(0);
    glow.At(Align::kLeft, {64, 0});
    Animated(glow, AnimationClip()
                       .Scale(glow, {{0, 0.8f}, {0.6f, 1.1f, Ease::InOut}, {1.2f, 0.8f, Ease::InOut}})
                       .Loop());
    display.watchAdForHeartVFX = glow.GetNode();
    display.watchAdForHeartTutorial = kWatchForHeartTutorial;

    const auto holder = kit.Box("HeartsButton").Size({360, 124});
    holder.GetNode().Add<Image>(kClear);
    auto& button = holder.GetNode().Add<Button>();
    holder.Add(counter);
    counter.At(Align::kCenter);
    TapFeedback::Give(button, counter, Theme::kTapSound);
    button.clicked.Add(menu, [&menu] { menu.PresentHeartsPanel(); });
    return holder;
}

/// The player's portrait, name and account, on the left under the counters.
Widget<> PlayerBadge(Kit& kit, MainMenu& menu) {
    const auto portrait = kit.Icon("ui/round/cream", 132).Named("Portrait");
    const auto photo = kit.Icon("ui/icon/avatar", 112).Named("Photo");
    portrait.Add(photo);
    photo.At(Align::kCenter);
    photo.GetNode().Add<PlayerIconWidget>();

    const auto name = kit.Text("$Generic_Label_PlayerName", Theme::kBanner.Sized(44)).Named("PlayerName");
    name.GetNode().Add<PlayerNameWidget>();
    const auto account = kit.Text("$Map_Account", Theme::kBody.Sized(32)).Named("PlayerProvider");
    account.GetNode().Add<PlayerProviderWidget>();

    // The words sit on a cream pill that the portrait overlaps.
    const auto plate = kit.Picture("ui/pill").Named("NamePlate").Size({400, 112});
    const auto words = kit.Column({name, account}, -4).Width(330);
    plate.Add(words);
    words.At(Align::kCenter, {22, 0});
    const auto badge = kit.Box("Player").Size({520, 132});
    badge.Add(plate, portrait);
    // A tap on the badge opens the player's profile.
    badge.GetNode().Add<Image>(kClear);
    auto& tap = badge.GetNode().Add<Button>();
    TapFeedback::Give(tap, plate, Theme::kTapSound);
    tap.clicked.Add(menu, [&menu] { menu.PresentUserProfilePanel(); });
    plate.At(Align::kLeft, {310, 0});
    portrait.At(Align::kLeft, {66, 0});
    return badge;
}

Widget<> Header(Kit& kit, MainMenu& menu, MainScreenPanel& screen) {
    const auto hearts = HeartsCounter(kit, menu);

    const auto gems = kit.Counter("Gems", "ui/icon/gem").Size({360, 124});
    // The display writes on the label of its own node.
    auto& wallet = gems->GetNode().Add<PremiumCurrencyDisplay>();
    wallet.gemIcon = *gems.GetNode().Children()[1];
    screen.premiumCurrencyDisplay = wallet;

    const auto player = PlayerBadge(kit, menu);
    const auto header = kit.Box("Header").Size({1040, 290}).At(Align::kTop, {0, -165});
    screen._headerTransform = header.GetNode();
    screen._headerSparkleVFX = TemplateRef(kHeaderSparkleTemplate);
    header.Add(hearts, gems, player);
    hearts.At(Align::kTopLeft, {200, -78});
    gems.At(Align::kTopRight, {-200, -78});
    player.At(Align::kTopLeft, {276, -226});
    for (Node& piece : {std::ref(hearts.GetNode()), std::ref(gems.GetNode()), std::ref(player.GetNode())}) {
        Animated(piece, AnimationClip().Scale(piece, {{0.1f, 0}, {0.6f, 1, Ease::OutBack}}));
    }
    // The daily gift, the mailbox and the friends, under the gems.
    Node& social = SocialButtons(kit, menu);
    header.Add(social);
    Widget<>(social, UiRect::Of(social)).At(Align::kTopRight, {-255, -226});
    return header;
}

Widget<> Footer(Kit& kit, MainMenu& menu, MainScreenPanel& screen) {
    const auto footer = kit.Box("Footer").Size({1040, 170}).At(Align::kBottom, {0, 120});
    screen._footerTransform = footer.GetNode();
    screen._footerSparkleVFX = TemplateRef(kFooterSparkleTemplate);
    // From the left: options, inventory and the story; on the right, the shop and the way back to the level.
    const auto button = [&](std::string name, std::string glyph, Tone tone, auto open) {
        return kit.IconButton(name, glyph, tone, 150).OnClick(menu, [&menu, open] { (menu.*open)(); });
    };
    const auto options =
        button("OptionsButton", "ui/glyph/gear", Tone::Purple, &MainMenu::PresentOptionsPanel);
    const auto inventory =
        button("InventoryButton", "ui/glyph/bag", Tone::Pink, &MainMenu::PresentInventoryPanel);
    const auto story = button("Story", "story/book", Tone::Pink, &MainMenu::PresentStorySequencePanel);
    const auto shop = button("Shop", "ui/glyph/shop", Tone::Green, &MainMenu::PresentGameShopPanel);
    const auto focus =
        kit.IconButton("FocusLevel", "ui/glyph/down", Tone::Gold, 150).OnClick(screen, [&screen] {
            screen.MoveToFocusedNode();
        });
    // On a short screen the footer rises over the map's banner.
    footer.GetNode().Add<BannerPositionAdjustment>().offset = kBannerRoom;
    footer.Add(options, inventory, story, shop, focus);
    options.At(Align::kLeft, {110, 0});
    inventory.At(Align::kLeft, {290, 0});
    story.At(Align::kLeft, {470, 0});
    shop.At(Align::kRight, {-290, 0});
    focus.At(Align::kRight, {-110, 0});
    // A tutorial lifts it and points the hand at it.
    focus.GetNode().Add<TutorialFocus>().SetFocus(kFocusLevelTutorial, &*focus, TutorialFocusType::Hand, 0);
    shop.GetNode().Add<TutorialFocus>().SetFocus(kShopTutorial, &*shop, TutorialFocusType::Hand, 0);
    inventory.GetNode().Add<TutorialFocus>().SetFocus(kInventoryTutorial, &*inventory,
                                                      TutorialFocusType::Hand, 0);
    story.GetNode().Add<TutorialFocus>().SetFocus(kStoryTutorial, &*story, TutorialFocusType::Hand, 0);
    float delay = 0.3f;
    for (Node& piece : {std::ref(focus.GetNode()), std::ref(shop.GetNode()), std::ref(story.GetNode()),
                        std::ref(inventory.GetNode()), std::ref(options.GetNode())}) {
        Animated(piece, AnimationClip().Scale(piece, {{delay, 0}, {delay + 0.5f, 1, Ease::OutBack}}));
        delay += 0.05f;
    }
    return footer;
}

} // namespace

void BuildMapScene(Scene& scene) {
    Node& root = scene.Root();
    root.AddChild("Camera").Add<Camera>();
    root.AddChild("Music").Add<MusicOnLoad>(kMapMusic);

    Kit kit(root.AddChild("Map"));
    kit.Root().Add<Canvas>();
    kit.Root().Add<Image>(Color::Hex(0x8fd15f)).takesHits = false;

    const auto view = kit.Box("View").Stretch();
    view.GetNode().Add<Image>(kClear);
    view.GetNode().Add<RectMask>();
    Node& content = view.GetNode().AddChild("Content");
    UiRect::Of(content).SetAnchors({0, 0}, {1, 0}).SetPivot({0.5f, 0}).SetSizeDelta({0, kContentHeight});
    auto& scroll = view.GetNode().Add<ScrollView>(Handle<UiRect>(UiRect::Of(content)));
    scroll.ends = ScrollEnds::Clamped;

    Node& road = content.AddChild("Road");
    UiRect::Of(road).SetAnchors(Align::kBottom, Align::kBottom).SetSize({0, 0}).SetAnchoredPosition({0, 0});

    AddTutorialDisplay(scene, nullptr);
    // The map's own moments for tutorials, which the map screen asks as it is entered and as a level is
    // chosen.
    auto& moments = scene.Root().AddChild("TutorialMoments").Add<OrganicTutorialManager>();
    moments.momentsID = kMapTutorialMoments;
    scene.Services().BindInstance(moments).As<ITutorialMoments>();
    // The map screen offers a promotion through it as it is entered.
    PromoDisplay& promotions = AddPromoDisplay(scene, kit);
    auto& screen = kit.Root().Add<MainScreenPanel>();
    Scenery(kit, road);
    // The levels lie under the pin.
    Node& levels = road.AddChild("Levels");
    UiRect::Of(levels).SetAnchors(Align::kCenter, Align::kCenter).SetSize({0, 0});
    auto& loader = levels.Add<MapLoader>();
    loader.nodeParent = levels;
    loader.nodePrefab = TemplateRef(kNodeTemplate);
    loader.map = kOrchardMap;
    screen.mapLoader = loader;
    Pin(kit, road, screen);

    auto& menu = kit.Root().Add<MainMenu>(screen);
    const auto buttons = kit.Box("Buttons").Stretch().With<UiGroup>();
    buttons.Add(Header(kit, menu, screen), Footer(kit, menu, screen));
    promotions.mainMenu = menu;
    auto& banner = kit.Root().AddChild("Banner").Add<BannerDisplayWidget>();
    banner.bannerSource = BannerSource::Menu;
    banner.bannerPosition = BannerAdPosition::BottomCenter;

    screen._scrollView = scroll;
    screen._contentRect = UiRect::Of(content);
    screen._buttonGroup = buttons.GetNode().Get<UiGroup>();
    screen._nodeTopBuffer = Curve::Constant(1640);
    screen._nodeBottomBuffer = Curve::Constant(260);
    screen._nodeLockedIcon = SpriteRef("map/node-locked");
    screen._nodeUnlockedIcon = SpriteRef("map/node-open");
    screen._nodeCompletedIcon = SpriteRef("map/node-done");
    BuildLevelStartPanels(kit, screen);
    BuildHeartsPanel(kit, menu);
    BuildShopPanels(kit, menu);
    BuildOptionsPanels(kit, menu);
    scene.Root().AddChild("Review").Add<ReviewRequester>().supportEmail = kSupportAddress;
    BuildSocialPanels(kit, menu);
}

void RegisterMapTemplates() {
    RegisterOptionsTemplates();
    Templates::Register(kNodeTemplate, Kit::Builder(LevelNode));
    RegisterSocialTemplates();
    // A few twinkles that come and go, each in its own time, over the counters and the focus button.
    const auto sparkles = [](std::vector<Vec2> places) {
        return Kit::Builder([places = std::move(places)](Kit& kit) {
            UiRect::Of(kit.Root()).Stretch();
            float phase = 0;
            for (const Vec2 place : places) {
                const auto twinkle = kit.Picture("ui/twinkle").Size({56, 56}).At(Align::kCenter, place);
                Animated(twinkle, AnimationClip()
                                      .Scale(twinkle, {{0, 0},
                                                       {phase, 0},
                                                       {phase + 0.35f, 1, Ease::OutBack},
                                                       {phase + 0.8f, 0, Ease::In},
                                                       {2.6f, 0}})
                                      .Rotation(twinkle, {{0, 0}, {2.6f, 120}})
                                      .Loop());
                phase += 0.55f;
            }
        });
    };
    Templates::Register(kHeaderSparkleTemplate, sparkles({{-330, 115}, {395, 120}, {-505, 40}, {150, 100}}));
    Templates::Register(kFooterSparkleTemplate, sparkles({{330, 55}, {470, -45}}));
    Templates::Register(
        kFocusTemplate, Kit::Builder([](Kit& kit) {
            kit.Root().SetSiblingIndex(0);
            const auto glow = kit.Picture("map/focus").At(Align::kCenter);
            Animated(glow,
                     AnimationClip()
                         .Scale(glow, {{0, 0.9f}, {0.7f, 1.15f, Ease::InOut}, {1.4f, 0.9f, Ease::InOut}})
                         .Loop());
        }));
    Templates::Register(
        kUnlockTemplate, Kit::Builder([](Kit& kit) {
            MessageCenter::QueueMessage<MessageID::PlaySFX>(std::string(kLevelOpenSound));
            for (int ray = 0; ray < 8; ++ray) {
                const auto sparkle = kit.Picture("ui/sparkle").At(Align::kCenter);
                const float angle = 45.0f * static_cast<float>(ray);
                const Vec2 out{std::cos(ToRadians(angle)) * 170, std::sin(ToRadians(angle)) * 170};
                Animated(sparkle, AnimationClip()
                                      .Position(sparkle, {{0, {0, 0}}, {0.6f, out, Ease::Out}})
                                      .Scale(sparkle, {{0, 0.2f}, {0.25f, 1.1f, Ease::OutBack}, {0.9f, 0}}));
            }
        }));
    const auto starBurst = [](float size) {
        return Kit::Builder([size](Kit& kit) {
            const auto ring = kit.Picture("ui/glow").At(Align::kCenter);
            Animated(ring, AnimationClip().Scale(ring, {{0, 0.2f}, {0.35f, size, Ease::OutBack}, {0.8f, 0}}));
            const auto sparkle = kit.Picture("ui/twinkle").At(Align::kCenter);
            Animated(sparkle, AnimationClip()
                                  .Scale(sparkle, {{0, 0}, {0.3f, size, Ease::OutBack}, {0.8f, 0}})
                                  .Rotation(sparkle, {{0, 0}, {0.8f, 90}}));
        });
    };
    Templates::Register(kStarBurstTemplate, starBurst(0.8f));
    Templates::Register(kFinalStarBurstTemplate, starBurst(1.3f));
    Templates::Register(
        kFlyingGemTemplate, Kit::Builder([](Kit& kit) {
            const auto gem = kit.Icon("ui/icon/gem", 96).At(Align::kCenter);
            Animated(gem, AnimationClip().Scale(gem, {{0, 0.4f}, {0.3f, 1.2f, Ease::OutBack}, {0.8f, 0.8f}}));
        }));
}

void DressMapIntroSequence(Scene& runLong) {
    auto& sequence = runLong.Services().Resolve<MapIntroSequence>();
    sequence.gemItemID = kGemItem;
    sequence.starPunchSound = kStarPunchSound;
    sequence.finalStarPunchSound = kFinalStarSound;
    sequence.levelUnlockVFX = TemplateRef(kUnlockTemplate);
    sequence.starFillVFX = TemplateRef(kStarBurstTemplate);
    sequence.finalStarFillVFX = TemplateRef(kFinalStarBurstTemplate);
    sequence.rewardGemVFX = TemplateRef(kFlyingGemTemplate);
}

} // namespace varelon
