#pragma once

#include "platform/widgets/layout/layout_controller.h"

namespace varelon {

enum class FitContent { Width, Height, Both };

/// Gives its rectangle the size that its label, image or layout group prefers. It grows about its pivot.
class ContentFitter final : public LayoutController {
public:
    explicit ContentFitter(FitContent fit = FitContent::Height) : fit(fit) {}

    bool Fits(Axis axis) const;

    void Arrange(Axis axis) override;

    bool SizesItself() const override {
        return true;
    }

    FitContent fit;
};

} // namespace varelon
