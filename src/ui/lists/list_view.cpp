/*
 * Shows or hides a list entry by switching its node and its layout flag together.
 */
#include "ui/lists/list_view.h"

namespace varelon {

void ListViewEntry::Show() {
    GetNode().SetActive(true);
    if (auto* layout = GetLayoutElement()) layout->ignoreLayout = false;
}

void ListViewEntry::Hide() {
    GetNode().SetActive(false);
    if (auto* layout = GetLayoutElement()) layout->ignoreLayout = true;
}

LayoutElement* ListViewEntry::GetLayoutElement() {
    // The flag keeps an entry without a layout element from searching again.
    if (!layoutElementTaken) {
        layoutElement = GetNode().Get<LayoutElement>();
        layoutElementTaken = true;
    }
    return layoutElement.Get();
}

} // namespace varelon
