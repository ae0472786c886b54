#pragma once

#include "platform/library/callback.h"
#include "platform/library/handle.h"
#include "platform/widgets/controls/scroll_view.h"

#include <cstdint>
#include <vector>

namespace varelon {

class LayoutElement;
class LayoutGroup;

/// A scroll view that comes to rest on whole pages. Its pages are the layout elements under it, measured
/// once as it wakes from its row or column; a drag that ends settles on the nearest page and says so.
class IndexedScrollRect final : public ScrollView {
public:
    using ChangePageHandler = Event<std::int32_t>;

    using ScrollView::ScrollView;

    /// Set in the scene, or else the first row or column under it, found on first use.
    LayoutGroup* layoutGroup();
    void SetLayoutGroup(LayoutGroup& group);

    /// Negative counts and spacings read as 0.
    std::int32_t horizontalPages() const;
    std::int32_t verticalPages() const;
    float horizontalSpacing() const;
    float verticalSpacing() const;
    float horizontalPageWidth() const {
        return _horizontalPageWidth;
    }
    float verticalPageWidth() const {
        return _verticalPageWidth;
    }
    void SetHorizontalPages(std::int32_t pages) {
        _horizontalPages = pages;
    }
    void SetVerticalPages(std::int32_t pages) {
        _verticalPages = pages;
    }
    void SetHorizontalSpacing(float spacing) {
        _horizontalSpacing = spacing;
    }
    void SetVerticalSpacing(float spacing) {
        _verticalSpacing = spacing;
    }
    void SetHorizontalPageWidth(float width) {
        _horizontalPageWidth = width;
    }
    void SetVerticalPageWidth(float width) {
        _verticalPageWidth = width;
    }

    std::vector<Handle<LayoutElement>>& layoutElements() {
        return _layoutElements;
    }

    /// Never below 0.
    std::int32_t page() const {
        return _page;
    }
    void SetPage(std::int32_t page);

    void TriggerPageChanged(std::int32_t index);

    /// Not held to the page count: a drag beyond the ends gives a page beyond them.
    std::int32_t GetNearestHorizontalPage(float x);
    /// The anchored x of that page; 0 for an index out of range or a page without a rectangle.
    float GetPagePositionX(std::int32_t index) const;
    /// Puts the page in the middle of the view at once.
    void ScrollToPageX(std::int32_t index);

    void OnEndDrag(const Pointer& pointer) override;

    /// Raised when a drag settles on a page, with that page, even one below 0.
    ChangePageHandler PageChanged;

private:
    void OnCreate() override;
    void Measure();

    Handle<LayoutGroup> _layoutGroup;
    bool layoutGroupLooked = false;
    std::int32_t _horizontalPages = 0;
    std::int32_t _verticalPages = 0;
    float _horizontalSpacing = 0;
    float _verticalSpacing = 0;
    float _horizontalPageWidth = 100;
    float _verticalPageWidth = 100;
    std::vector<Handle<LayoutElement>> _layoutElements;
    std::int32_t _page = 0;
};

} // namespace varelon
