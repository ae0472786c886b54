#pragma once

#include "platform/engine/component.h"

namespace varelon {

class Label;

/// Has a label set anew after each change of language, which clears the fonts' glyphs.
class UpdateFontLabel final : public Component {
public:
    /// When empty, the one on its node.
    Handle<Label> label;

private:
    void Start() override;
};

} // namespace varelon
