#include "ui/lists/list_view.h"

namespace varelon {

void ListView_Entry::Show() {
    GetNode().SetActive(true);
    if (auto* layout = GetLayoutElement()) layout->ignoreLayout = false;
}

void ListView_Entry::Hide() {
    GetNode().SetActive(false);
    if (auto* layout = GetLayoutElement()) layout->ignoreLayout = true;
}

LayoutElement* ListView_Entry::GetLayoutElement() {
    if (!layoutElementTaken) {
        layoutElement = GetNode().Get<LayoutElement>();
        layoutElementTaken = true;
    }
    return layoutElement.Get();
}

} // namespace varelon
