#pragma once

#include "platform/library/pictures/pixel_image.h"

#include <memory>

namespace varelon {

struct Frame;

struct DrawStats {
    int drawCalls = 0;
    int triangles = 0;
};

/// Makes pictures of the open scenes, as the main camera sees them. It works only when asked, so frames that
/// nobody looks at cost nothing, and it allocates nothing while the same things stay in view.
class Renderer {
public:
    /// That of this run.
    static Renderer& Current();

    Renderer();
    ~Renderer();

    /// Sorts, clips and batches what is in view, for a picture of the screen's size. Good until the next
    /// call.
    const Frame& BuildFrame();

    /// Builds the frame and paints it in memory, just as a window would show it. It needs no display.
    PixelImage Capture();

    /// Of the frame built last.
    DrawStats Stats() const;

private:
    struct Workspace;

    std::unique_ptr<Workspace> workspace;
};

} // namespace varelon
