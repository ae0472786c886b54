#include "scenes/tutorials/tutorial_overlay.h"

#include "board_view/effects/tile_effect_tables.h"
#include "core/messages/message_center.h"
#include "core/tween/lerp_tool.h"
#include "flow/tutorials/tutorial_display_installer.h"
#include "platform/engine/scene.h"
#include "platform/engine/templates.h"
#include "platform/render/sprite_renderer.h"
#include "platform/widgets/canvas.h"
#include "scenes/kit/kit.h"
#include "scenes/story/dialog_looks.h"
#include "ui/tutorials/tutorial_display.h"
#include "ui/tutorials/tutorial_focus.h"
#include "ui/tutorials/tutorial_grid_display.h"

#include <fmt/format.h>

namespace varelon {
namespace {

/// The dimmer goes under the lifted elements, the arrow, the hand and the tap area over them.
constexpr Sorting kOverlaySorting{SortingLayer::UI, TutorialDisplay::kTutorialSortIndex - 1};
constexpr Sorting kPointerSorting{SortingLayer::UI, TutorialDisplay::kTutorialSortIndex + 1};
/// Over the tiles and their effects, under the board's own UI.
constexpr Sorting kBoardOverlaySorting{SortingLayer::Effects, 40};
/// "SoundEffectData/TutorialShow".
constexpr std::string_view kPresentSound = "8207423d1bb2464c8749055d66dcb5d1";
constexpr int kOverlayPieces = 16;
constexpr float kShade = 0.62f;

std::string OverlayPiece(int piece) {
    return fmt::format("tutorial-overlay-{:02d}", piece);
}

/// A picture whose pivot, the point that it shows with, sits on its holder's position.
Widget<Image> PointerArt(Kit& kit, Node& holder, std::string sprite) {
    const auto art = kit.Picture(std::move(sprite));
    art.GetNode().SetParent(holder);
    art->GetRect().SetPivot(art->sprite.Pivot());
    UiRect::Of(art).SetAnchors(Align::kCenter, Align::kCenter).SetAnchoredPosition({0, 0});
    return art;
}

/// A pointer's anchor, which the display moves and turns, and its art on a node of its own below it, which
/// pops up from that scale as it appears.
struct PointerParts {
    Node& anchor;
    Widget<Image> art;
};

PointerParts Pointer(Kit& kit, Node& pointers, const char* name, std::string sprite, float popFrom) {
    Node& anchor = pointers.AddChild(name);
    UiRect::Of(anchor).SetAnchors(Align::kCenter, Align::kCenter).SetSize({0, 0});
    Node& pop = anchor.AddChild("Pop");
    UiRect::Of(pop).SetAnchors(Align::kCenter, Align::kCenter).SetSize({0, 0});
    Animated(pop, AnimationClip().Scale(pop, {{0, popFrom}, {0.3f, 1, Ease::OutBack}}));
    const auto art = PointerArt(kit, pop, std::move(sprite));
    art->takesHits = false;
    return {anchor, art};
}

void DarkOverlay(Kit& kit, TutorialDisplay& display) {
    const auto dark = kit.Box("DarkOverlay").Stretch();
    // It stops every tap that does not land on a lifted element.
    auto& shade = dark.GetNode().Add<Image>(Color::Hex(0x1b1d36, 0));
    Animated(dark, AnimationClip().Value(
                       Callback<void(float)>(shade, [&shade](float alpha) { shade.color.a = alpha; }),
                       {{0, 0}, {0.3f, kShade, Ease::Out}}));
    display.DarkOverlay = dark.GetNode();
}

void Arrow(Kit& kit, Node& pointers, TutorialDisplay& display) {
    const auto [anchor, art] = Pointer(kit, pointers, "Arrow", "tutorial/arrow", 0);
    // It nods at what it shows, from just below it.
    Node& bob = art.GetNode();
    Animated(bob, AnimationClip()
                      .Position(bob, {{0, {0, -44}}, {0.45f, {0, -8}, Ease::Out}, {0.9f, {0, -44}, Ease::In}})
                      .Loop());
    display.ArrowAnchor = anchor;
}

void Hand(Kit& kit, Node& pointers, TutorialDisplay& display) {
    // Its pop is on a node of its own, since the stroke's press scales the art.
    const auto [anchor, art] = Pointer(kit, pointers, "Hand", "tutorial/hand", 0.4f);
    Node& press = art.GetNode();
    // Leaning a little, so that the hand reads as a hand and keeps clear of the right edge.
    press.SetRotation(15);

    // One stroke: a rest, the way over, and a press where it ends.
    auto& stroke = anchor.Add<LerpTool>();
    stroke.animName = "HandStroke";
    stroke.animDuration = 1.3f;
    stroke.items.emplace_back(anchor, LerpToolProperty::Position3D,
                              Curve::Smooth({{0, 0}, {0.15f, 0}, {0.7f, 1}, {1, 1}}));
    LerpToolItem& tap = stroke.items.emplace_back(press, LerpToolProperty::Scale,
                                                  Curve::Smooth({{0, 0}, {0.72f, 0}, {0.84f, 1}, {1, 0}}));
    tap.animStartScale = Vec3(1);
    tap.animEndScale = Vec3(0.84f, 0.84f, 1);
    display.HandAnchor = anchor;
    display.HandAnimation = stroke;
}

void TapArea(Kit& kit, Node& pointers, TutorialDisplay& display) {
    const auto area = kit.Box("TutorialTap").Stretch();
    area.GetNode().SetParent(pointers);
    area.GetNode().Add<Image>(kClear);
    auto& button = area.GetNode().Add<Button>();
    auto& focus = area.GetNode().Add<TutorialFocus>();
    button.clicked.Add(display, [&display] {
        MessageCenter::QueueMessage<MessageID::PlaySFX>(std::string(Theme::kTapSound));
        display.OnTutorialButtonClicked();
    });
    display.EmptyTutorialButton = focus;
}

void BoardOverlay(Node& board, TutorialDisplay& display) {
    auto tileset = std::make_shared<GridTileset>();
    for (int piece = 0; piece < kOverlayPieces; ++piece) {
        tileset->backgroundTiles.emplace_back(OverlayPiece(piece));
    }
    tileset->backgroundTiles.emplace_back("tutorial-overlay-gap");
    Node& overlay = board.AddChild("TutorialOverlay");
    display.GridOverlay = overlay.Add<TutorialGridDisplay>(overlay, std::move(tileset));
}

} // namespace

TutorialDisplay& AddTutorialDisplay(Scene& scene, Node* board) {
    Node& host = scene.Root().AddChild("TutorialDisplay");
    AddDialogDisplay(scene);
    TutorialDisplay& display = TutorialDisplayInstaller{host}.Install(scene);
    display.RenderCanvas = host.Add<Canvas>(kOverlaySorting);
    display.presentSound = kPresentSound;

    Kit kit(host);
    DarkOverlay(kit, display);
    Node& pointers = kit.Box("Pointers").Stretch().With<Canvas>(kPointerSorting);
    TapArea(kit, pointers, display);
    Arrow(kit, pointers, display);
    Hand(kit, pointers, display);
    if (board) BoardOverlay(*board, display);
    // Each piece shows when a tutorial asks for it, and plays its entrance then.
    for (Node* piece : {display.DarkOverlay.Get(), display.ArrowAnchor.Get(), display.HandAnchor.Get(),
                        &display.EmptyTutorialButton->GetNode()}) {
        piece->SetActive(false);
    }
    return display;
}

void RegisterTutorialTemplates() {
    const auto piece = [](std::string sprite) {
        return [sprite = std::move(sprite)](Node& node) {
            node.Add<SpriteRenderer>(SpriteRef("tutorial/overlay/" + sprite), kBoardOverlaySorting);
        };
    };
    for (int index = 0; index < kOverlayPieces; ++index) {
        Templates::Register(OverlayPiece(index), piece(fmt::format("edge-{:02d}", index)));
    }
    Templates::Register("tutorial-overlay-gap", piece("gap"));
}

} // namespace varelon
