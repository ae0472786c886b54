#include "scenes/map/map_scene.h"

#include "content/audio/music_on_load.h"
#include "core/messages/message_center.h"
#include "flow/map/map_intro_sequence.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/rect_mask.h"
#include "platform/widgets/ui_group.h"
#include "scenes/kit/kit.h"
#include "scenes/kit/tap_feedback.h"
#include "scenes/level_start/level_start_panels.h"
#include "scenes/map/map_counters.h"
#include "scenes/tutorials/tutorial_overlay.h"
#include "ui/map/main_screen_panel.h"
#include "ui/map/map_node.h"
#include "ui/menu/main_menu.h"

#include <array>
#include <string>

namespace varelon {
namespace {

constexpr const char* kMapMusic = "d4a0c7e2b93f4e61a8b5c2f7e1d09a36";
constexpr const char* kStarPunchSound = "5b8e2f4c19d04a7e9c3f61a2d7e08b44";
constexpr const char* kFinalStarSound = "a3d91c6e7f2b4085b1e4c9d0f6a2378e";
constexpr const char* kLevelOpenSound = "e71b0d3c5a9f48e2a6c4b8d1f0e3a952";
constexpr const char* kGemItem = "ac8d884ca862aa2fe70c7693059eb1b1";

constexpr const char* kFocusTemplate = "MapNodeFocus";
constexpr const char* kUnlockTemplate = "MapLevelUnlock";
constexpr const char* kStarBurstTemplate = "MapStarBurst";
constexpr const char* kFinalStarBurstTemplate = "MapFinalStarBurst";
constexpr const char* kFlyingGemTemplate = "MapFlyingGem";

/// The GUIDs of the orchard's levels, from the bottom of the road up: "PuzzleBoard/Orchard0" and on.
constexpr std::array kLevels{"23c7dfd1a15fcdc3439fb8437ee8e63b", "5b0f6c1e2d7a4e98b3c1f0a9d8e7c6b5",
                             "f05f99564e30691b893fa7b77ffe05a1", "a1260233b679f0d537b3b25ed7c8a52b",
                             "5615ee0f72dbde0fd3a4cdd948711d02", "12d1c89c518b1fa3df191ae815c6d665",
                             "43be2eca95f8b1ca1d90412010554a6a", "39307678dfd14024a5067e87d7e180f4",
                             "8b9133c0659a24a340d8eaf2ef24c016", "7288abf03e1732c617efe911c7634734"};
/// "PuzzleArtTheme/Orchard".
constexpr const char* kOrchardTheme = "333762aa26e052712e9a2ffa5ec1297c";
constexpr float kFirstNodeY = 300;
/// Half of one bend of the road.
constexpr float kNodeGap = 360;
constexpr float kNodeX = 240;
constexpr float kNodeSize = 190;
constexpr float kContentHeight = kFirstNodeY + kNodeGap * (kLevels.size() - 1) + 520;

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

Node& LevelNode(Node& road, std::size_t i) {
    Node& node = road.AddChild("Level" + std::to_string(i + 1));
    OnRoad(node, {kNodeSize, kNodeSize}, NodePlace(i));
    node.Add<Image>(kClear);
    auto& mapNode = node.Add<MapNode>();
    auto& button = node.Add<Button>();

    Kit inside(node);
    const auto face = inside.Box("Face").Stretch();
    const auto icon = inside.Picture("map/node-locked").Named("Icon").Stretch();
    const auto number = inside.Text("", Theme::kBanner.Sized(78)).Named("Number").Stretch({0, 0, 0, 14});
    face.Add(icon, number);

    constexpr std::array<Vec2, 3> kStarPlaces{Vec2{-64, 96}, Vec2{0, 118}, Vec2{64, 96}};
    std::array<Handle<Node>, 3> frames;
    std::array<Handle<Node>, 3> stars;
    for (std::size_t s = 0; s < 3; ++s) {
        const float size = s == 1 ? 76 : 62;
        const auto frame = inside.Icon("ui/icon/star-empty", size).Named("StarFrame" + std::to_string(s + 1));
        const auto star = inside.Icon("ui/icon/star", size).Named("Star" + std::to_string(s + 1));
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
    mapNode.SetThemeID(kOrchardTheme);
    mapNode.SetPuzzleBoard(kLevels[i], static_cast<std::int32_t>(i + 1));

    // The nodes pop up one after the other as the map opens.
    const float delay = 0.05f * static_cast<float>(i % 6);
    Animated(face, AnimationClip().Scale(face, {{delay, 0}, {delay + 0.45f, 1, Ease::OutBack}}));
    return node;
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

Widget<> Header(Kit& kit, MapCounters& counters) {
    const auto hearts = kit.Counter("Hearts", "ui/icon/heart").Into(counters.heartCount);
    // The count keeps to the left of the pill, and the time to the next heart takes the right.
    UiRect::Of(counters.heartCount->GetNode()).Stretch({136, 18, 190, 24});
    const auto full = kit.Text("$Map_HeartsFull", Theme::kBody.Sized(46)).Named("HeartsFull");
    const auto time = kit.Text("", Theme::kBody.Sized(46)).Named("HeartTime");
    hearts.Add(full, time);
    full.Stretch({196, 18, 30, 24});
    time.Stretch({196, 18, 30, 24});
    counters.heartsFull = full.GetNode();
    counters.heartTime = *time;

    const auto gems = kit.Counter("Gems", "ui/icon/gem").Into(counters.gemCount);
    counters.gemIcon = *gems.GetNode().Children()[1];

    const auto header = kit.Box("Header").Size({1040, 150}).At(Align::kTop, {0, -110});
    header.Add(hearts, gems);
    hearts.At(Align::kLeft, {220, 0});
    gems.At(Align::kRight, {-220, 0});
    for (Node& counter : {std::ref(hearts.GetNode()), std::ref(gems.GetNode())}) {
        Animated(counter, AnimationClip().Scale(counter, {{0.1f, 0}, {0.6f, 1, Ease::OutBack}}));
    }
    return header;
}

Widget<> Footer(Kit& kit, MainScreenPanel& screen) {
    const auto focus =
        kit.IconButton("FocusLevel", "ui/glyph/down", Tone::Gold, 150).OnClick(screen, [&screen] {
            screen.MoveToFocusedNode();
        });
    const auto footer = kit.Box("Footer").Size({1040, 170}).At(Align::kBottom, {0, 120});
    footer.Add(focus);
    focus.At(Align::kRight, {-110, 0});
    Animated(focus, AnimationClip().Scale(focus, {{0.3f, 0}, {0.8f, 1, Ease::OutBack}}));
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
    auto& screen = kit.Root().Add<MainScreenPanel>();
    Scenery(kit, road);
    for (std::size_t i = 0; i < kLevels.size(); ++i)
        LevelNode(road, i);
    Pin(kit, road, screen);

    auto& counters = kit.Root().Add<MapCounters>();
    const auto buttons = kit.Box("Buttons").Stretch().With<UiGroup>();
    buttons.Add(Header(kit, counters), Footer(kit, screen));

    screen._scrollView = scroll;
    screen._contentRect = UiRect::Of(content);
    screen._buttonGroup = buttons.GetNode().Get<UiGroup>();
    screen.premiumCurrencyDisplay = counters;
    screen._nodeTopBuffer = Curve::Constant(1640);
    screen._nodeBottomBuffer = Curve::Constant(260);
    screen._nodeLockedIcon = SpriteRef("map/node-locked");
    screen._nodeUnlockedIcon = SpriteRef("map/node-open");
    screen._nodeCompletedIcon = SpriteRef("map/node-done");
    kit.Root().Add<MainMenu>(screen);
    BuildLevelStartPanels(kit, screen);
}

void RegisterMapTemplates() {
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
