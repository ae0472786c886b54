#pragma once

#include "board/breaking/tile_break_records.h"
#include "board/decorators/grid_decorator.h"
#include "core/collections/object_pool.h"
#include "platform/engine/component.h"

#include <vector>

namespace varelon {

class TileLoader;

using GridDecoratorGraphicPool = ObjectPool<IGridDecoratorGraphic*>;

/// The view of one grid decorator, on its cell. A break plays after its delay, announces
/// `GridDecoratorBroken`, and then shows the lower life or gives the view and its decorator back. It never
/// reports to the animation queue.
class GridDecoratorGraphic final : public Component, public IGridDecoratorGraphic {
public:
    GridDecoratorGraphic(TileLoader& loader, GridDecoratorGraphicPool& graphicPool, Node& graphicParent);

    // ---- IGridDecoratorGraphic
    void SetParent(IGridDecorator& decorator) override;
    bool HasFogPicture() const override;
    void SetFogSize(int size) override;
    void Cleanup() override;

    void Synchronize();
    void Break(const GridDecoratorBreakData& data, float breakDelay);
    void CleanupGraphic();

    IGridDecorator* Parent() const {
        return parent.Get();
    }

    std::uint8_t DisplayedLife() const {
        return displayedLife;
    }

private:
    Sequence BreakStep(GridDecoratorBreakData data, float delay);

    TileLoader& loader;
    GridDecoratorGraphicPool& graphicPool;
    Node& graphicParent;
    Handle<IGridDecorator> parent;
    Handle<Node> graphic;
    std::uint8_t cachedGraphic = 0;
    std::uint8_t displayedLife = 0;
};

/// Inside a fog's art: an intro and a picture for each way the fog can sit between tiles, of which it plays
/// the intro after a pause and then shows the picture.
class FogGraphic final : public Component {
public:
    enum class GraphicSize { Normal = 0, Tiny = 1, Left = 2, Right = 3 };

    struct ParticleGraphics {
        GraphicSize graphicSize = GraphicSize::Normal;
        Handle<Node> particles;
    };

    FogGraphic(std::vector<ParticleGraphics> introGraphics, std::vector<ParticleGraphics> graphics);

    void PlayGraphic(GraphicSize size);

    float introTime = 1;
    float introDelay = 1.5f;

private:
    Sequence PlayFog(Handle<Node> picture);

    std::vector<ParticleGraphics> introGraphics;
    std::vector<ParticleGraphics> graphics;
    Handle<Node> intro;
    SequenceHandle playing;
};

} // namespace varelon
