#include "platform/widgets/graphics/label.h"

#include <cmath>

namespace varelon {

Label::Label(std::string text, TextFormat format, TextLook look)
    : format(std::move(format)), look(look), text(std::move(text)) {
    takesHits = false;
}

void Label::SetText(std::string newText) {
    if (text == newText) return;
    text = std::move(newText);
    Refresh();
}

void Label::Refresh() {
    cache = {.format = format};
}

Label::Cache& Label::CurrentCache() const {
    if (cache.format != format) cache = {.format = format};
    return cache;
}

const TextLayout& Label::Layout() const {
    const Rect box = GetRect().Bounds();
    if (std::exchange(CurrentCache().arrangedIn, box) != box) layout.Arrange(text, format, box);
    return layout;
}

void Label::Draw(DrawList& list) const {
    if (!text.empty()) Layout().Draw(list, look, visibleCharacters);
}

float Label::PreferredLength(Axis axis) const {
    // Rounded up, so that a box of just this size never wraps or shrinks the text by a rounding error.
    Cache& known = CurrentCache();
    if (axis == kHorizontal) {
        if (!known.preferredWidth)
            known.preferredWidth = std::ceil(TextLayout::PreferredSize(text, format).x);
        return *known.preferredWidth;
    }

    const float width = GetRect().Size().x;
    if (std::exchange(known.heightMeasuredAt, width) != width) {
        known.preferredHeight = std::ceil(TextLayout::PreferredSize(text, format, width).y);
    }
    return known.preferredHeight;
}

} // namespace varelon
