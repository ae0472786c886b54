#pragma once

#include "platform/engine/component.h"

namespace varelon {

class Image;
class ScrollView;

/// Shows how much of a list is in view and where, as a thumb that runs down its node. It is not seen while
/// the whole list fits.
class ScrollHint final : public Component {
public:
    /// The thumb is a child that is stretched over this node.
    ScrollHint(Handle<ScrollView> view, Handle<Image> thumb);

private:
    void LateUpdate() override;

    Handle<ScrollView> view;
    Handle<Image> thumb;
};

} // namespace varelon
