/*
 * Builds a frame from what the queue collects and can paint it in memory. The queue and the
 * batcher are kept between frames, and the frame belongs to the batcher, so Capture replaces what
 * an earlier BuildFrame returned and Stats then counts the new one.
 */
#include "platform/render/renderer.h"

#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"
#include "platform/render/camera.h"
#include "platform/render/drawing/draw_list.h"
#include "platform/render/drawing/draw_queue.h"
#include "platform/render/output/batcher.h"
#include "platform/render/output/rasterizer.h"

namespace varelon {

struct Renderer::Workspace {
    DrawQueue queue;
    Batcher batcher;
};

Renderer& Renderer::Current() {
    return RunState<Renderer>();
}

Renderer::Renderer() : workspace(std::make_unique<Workspace>()) {}

// Defined here because unique_ptr can only delete a Workspace where the type is complete.
Renderer::~Renderer() = default;

const Frame& Renderer::BuildFrame() {
    Batcher& batcher = workspace->batcher;
    batcher.BeginFrame(Camera::Main(), Screen::Size());

    for (const DrawQueue::Item& item : workspace->queue.Collect()) {
        const Drawable& drawable = *item.drawable;
        batcher.BeginDrawable(drawable, item.state, item.hasEffects);
        // Starts from the node's transform; a drawable that works in world units has to reset it.
        DrawList list(batcher, drawable.GetNode().ToWorld());
        Log::CatchAll(drawable.ClassName(), [&] { drawable.Draw(list); });
    }
    return batcher.GetFrame();
}

PixelImage Renderer::Capture() {
    PixelImage picture;
    Rasterize(BuildFrame(), picture);
    return picture;
}

DrawStats Renderer::Stats() const {
    const Frame& frame = workspace->batcher.GetFrame();
    return {static_cast<int>(frame.batches.size()), static_cast<int>(frame.indices.size() / 3)};
}

} // namespace varelon
