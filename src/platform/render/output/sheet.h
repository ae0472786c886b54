#pragma once

#include "platform/library/geometry.h"
#include "platform/render/textures/texture.h"

#include <memory>
#include <optional>
#include <vector>

namespace varelon {

class Sheet;

/// Where a picture lies on a sheet.
struct Patch {
    Sheet* sheet = nullptr;
    PixelRect area;
};

/// What triangles are painted from; a window keeps a copy of each on the graphics card.
/// Its colours are multiplied by their alpha, so that filtering leaves no dark fringes.
class Sheet : public std::enable_shared_from_this<Sheet> {
public:
    /// Each patch is framed by a copy of its outermost pixels, for filtering to reach into.
    static constexpr int kMargin = 1;

    Sheet(int width, int height, TextureFilter filter) : image(width, height), filter(filter) {}

    const PixelImage& Image() const {
        return image;
    }

    TextureFilter Filter() const {
        return filter;
    }

    /// Nothing when there is no room left.
    std::optional<Patch> Reserve(int width, int height);

    /// Paints a reserved area with a part of a straight-alpha picture, which is shrunk to fit if it is
    /// larger.
    void Paint(const PixelRect& area, const PixelImage& source, const PixelRect& sourceArea);

    /// Makes all of it free again.
    void Clear();

    /// What was painted since the last call.
    PixelRect TakeChanges();

private:
    /// A row of patches of about one height.
    struct Shelf {
        int top = 0;
        int height = 0;
        int used = 0;
    };

    void Copy(const PixelRect& area, const PixelImage& source, const PixelRect& sourceArea);
    void Shrink(const PixelRect& area, const PixelImage& source, const PixelRect& sourceArea);
    void PaintMargin(const PixelRect& area);
    void NoteChange(const PixelRect& area);

    PixelImage image;
    TextureFilter filter;
    std::vector<Shelf> shelves;
    PixelRect changes;
};

} // namespace varelon
