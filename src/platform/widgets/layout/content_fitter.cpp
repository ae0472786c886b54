#include "platform/widgets/layout/content_fitter.h"

#include "platform/widgets/layout/layout_element.h"

namespace varelon {

bool ContentFitter::Fits(Axis axis) const {
    return fit != (axis == kHorizontal ? FitContent::Height : FitContent::Width);
}

void ContentFitter::Arrange(Axis axis) {
    if (Fits(axis)) GetRect().SetSize(axis, RequestOf(GetRect(), axis).preferred);
}

} // namespace varelon
