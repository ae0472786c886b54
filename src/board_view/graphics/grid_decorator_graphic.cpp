/*
 * Draws a grid decorator and plays its breaks, and runs the fog art that a decorator's picture may
 * contain. SetParent binds a decorator and copies its life; Synchronize swaps the art when the
 * type or that copy changes. A break counts the copy down, then either redraws or returns the
 * graphic to its pool, so the picture follows the breaks played and not the decorator's current
 * life. FogGraphic shows a timed intro before the lasting picture of the chosen size.
 */
#include "board_view/graphics/grid_decorator_graphic.h"

#include "board/animation/grid_animator_interface.h"
#include "board_view/graphics/tile_graphic_database.h"
#include "core/messages/message_center.h"
#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/render/particles/particle_system.h"

namespace varelon {

GridDecoratorGraphic::GridDecoratorGraphic(TileLoader& loader, GridDecoratorGraphicPool& graphicPool,
                                           Node& graphicParent)
    : loader(loader), graphicPool(graphicPool), graphicParent(graphicParent) {}

void GridDecoratorGraphic::SetParent(IGridDecorator& decorator) {
    parent = decorator;
    displayedLife = decorator.Life();
    Synchronize();
}

void GridDecoratorGraphic::Synchronize() {
    GetNode().SetActive(true);
    IGridDecorator* decorator = parent.Get();
    if (!decorator) return;
    GetNode().SetPosition(Vec3(decorator->Position()));
    const GridDecoratorType type = decorator->DecoratorType();
    // Packs life into the low three bits and the type above them: life 2 with a type value of 3
    // gives 2 | 24 = 26. Life must stay below 8, or it would run into the type's bits.
    const auto key = static_cast<std::uint8_t>(displayedLife | (ToUnderlying(type) << 3));
    if (key == cachedGraphic) return;
    CleanupGraphic();
    const TileGraphicDatabase* database = loader.Database();
    if (database && type != GridDecoratorType::None) {
        if (const TemplateRef* art = database->GetGridDecorator(type, displayedLife)) {
            graphic = art->Instantiate(graphicParent);
        }
    }
    // Must come after CleanupGraphic, which resets the key to 0. It is stored even if no art was
    // found, so the same pair is not looked up on every call.
    cachedGraphic = key;
}

bool GridDecoratorGraphic::HasFogPicture() const {
    const Node* art = graphic.Get();
    return art && art->GetInChildren<FogGraphic>(Search::IncludeInactive);
}

void GridDecoratorGraphic::SetFogSize(int size) {
    Node* art = graphic.Get();
    if (!art) return;
    if (auto* fog = art->GetInChildren<FogGraphic>(Search::IncludeInactive)) {
        // The number is cast without a range check, so callers must pass a value of GraphicSize.
        fog->PlayGraphic(static_cast<FogGraphic::GraphicSize>(size));
    }
}

void GridDecoratorGraphic::CleanupGraphic() {
    if (Node* art = graphic.Get()) art->Destroy();
    graphic = nullptr;
    cachedGraphic = 0;
}

void GridDecoratorGraphic::Cleanup() {
    CleanupGraphic();
    GetNode().SetActive(false);
    graphicPool.ReturnObject(this);
    // `parent` is emptied before the decorator's own Cleanup runs, so this graphic no longer
    // refers to it during that call.
    if (IGridDecorator* decorator = std::exchange(parent, nullptr).Get()) decorator->Cleanup();
}

void GridDecoratorGraphic::Break(const GridDecoratorBreakData& data, float breakDelay) {
    if (!GetNode().IsActiveInScene()) {
        const Node* art = graphic.Get();
        Log::Error("Attempting to break {} while gameobject is inactive.",
                   art ? art->Name() : "null graphic");
        return;
    }
    StartSequence(BreakStep(data, breakDelay));
}

// Takes the data by value because the sequence goes on over several frames, when a reference to
// the caller's record might no longer be valid.
Sequence GridDecoratorGraphic::BreakStep(GridDecoratorBreakData data, float delay) {
    if (displayedLife > 0) --displayedLife;
    // SkipAnimations is asked again every frame, so a wait already under way can be cut short. The
    // message is queued after the wait, which keeps effects and sounds in step with the change of
    // picture.
    while (delay > 0 && !IGridAnimator::SkipAnimations()) {
        delay -= Clock::Delta();
        co_await EndOfFrame();
    }
    MessageCenter::QueueMessage<MessageID::GridDecoratorBroken>(data);
    if (displayedLife > 0) {
        Synchronize();
    } else {
        Cleanup();
    }
}

FogGraphic::FogGraphic(std::vector<ParticleGraphics> introGraphics, std::vector<ParticleGraphics> graphics)
    : introGraphics(std::move(introGraphics)), graphics(std::move(graphics)) {}

void FogGraphic::PlayGraphic(GraphicSize size) {
    // The loop below leaves the entry of the chosen size alone, so the current intro is hidden
    // first; otherwise replaying the same size would show it before its delay.
    if (Node* current = intro.Get()) current->SetActive(false);
    for (const auto& entry : introGraphics) {
        if (entry.graphicSize == size) {
            intro = entry.particles;
        } else if (Node* other = entry.particles.Get()) {
            other->SetActive(false);
        }
    }
    Handle<Node> picture;
    for (const auto& entry : graphics) {
        if (entry.graphicSize == size) {
            picture = entry.particles;
        } else if (Node* other = entry.particles.Get()) {
            other->SetActive(false);
        }
    }
    RestartSequence(playing, PlayFog(picture));
}

Sequence FogGraphic::PlayFog(Handle<Node> picture) {
    for (float t = 0; t < introDelay; t += Clock::Delta())
        co_await NextFrame();
    // Handles are resolved only after each wait, since a node may have been destroyed in the
    // meantime.
    if (Node* shown = intro.Get()) {
        shown->SetActive(true);
        if (auto* particles = shown->GetInChildren<ParticleSystem>()) particles->Play();
    }
    for (float t = 0; t < introTime; t += Clock::Delta())
        co_await NextFrame();
    if (Node* shown = picture.Get()) shown->SetActive(true);
}

} // namespace varelon
