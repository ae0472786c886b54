/*
 * Keeps a choice among texts and builds the list for picking one afresh each time it opens.
 * Opening puts up a huge backdrop, fills the rows, lays the list out and then shifts it into view;
 * closing removes what was made and takes the shift back. The backdrop's handle doubles as the
 * open flag. rows[i] stands for options[i], so the options are replaced only after a Close().
 */
#include "platform/widgets/controls/dropdown.h"

#include "platform/engine/node.h"
#include "platform/render/camera.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/controls/scroll_view.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/layout/layout_controller.h"
#include "platform/widgets/layout/layout_element.h"

namespace varelon {
namespace {

constexpr Sorting kBackdropSorting{SortingLayer::UI, 30000};
// One above the backdrop, so that the rows take presses while whatever lies under the backdrop
// does not get them.
constexpr Sorting kListSorting{SortingLayer::UI, 30001};

/// Covers any screen, wherever the dropdown is and however it moves.
constexpr Vec2 kBackdropSize{100000, 100000};

/// Keeps the pointer from reaching the dropdown's own node, or a scroll view around it.
class PointerTrap final : public Component, public IPressHandler, public IDragHandler, public IWheelHandler {
public:
    void OnPointerDown(const Pointer& /*pointer*/) override {
        pressed();
    }

    void OnDrag(const Pointer& /*pointer*/) override {}

    bool OnWheel(Vec2 /*amount*/) override {
        return true;
    }

    Callback<> pressed;
};

} // namespace

Dropdown::Dropdown(DropdownParts parts) : parts(std::move(parts)) {
    if (this->parts.list) this->parts.list->SetActive(false);
}

void Dropdown::SetOptions(std::vector<std::string> newOptions) {
    Close();
    options = std::move(newOptions);
    // With no options, index 0 is out of range as well and the value becomes kNoChoice.
    SetValueSilently(0);
}

void Dropdown::SetValue(int index) {
    const int before = value;
    SetValueSilently(index);
    if (value != before) changed.Raise(value);
}

void Dropdown::SetValueSilently(int index) {
    value = index >= 0 && index < std::ssize(options) ? index : kNoChoice;
    if (parts.caption) parts.caption->SetText(value == kNoChoice ? "" : options[value]);
}

void Dropdown::OnClick(const Pointer& /*pointer*/) {
    if (IsInteractable()) Open();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    Close();
}

void Dropdown::Open() {
    if (IsOpen() || !IsRunning() || options.empty() || !parts.list || !parts.rows || !parts.buildRow) return;

    AddBackdrop();
    AddRows();
    parts.list->GetOrAdd<Canvas>().sorting = kListSorting;
    parts.list->GetOrAdd<PointerTrap>();
    parts.list->SetActive(true);

    // The bounds are measured next, so the new rows need their layout first.
    LayOutNow();
    KeepListOnScreen();
    auto* scrollView = parts.list->GetInChildren<ScrollView>();
    if (scrollView && value != kNoChoice) scrollView->CenterOn(UiRect::Of(*rows[value]));
}

void Dropdown::Close() {
    if (!IsOpen()) return;

    // Emptying the members first makes IsOpen() false, so a call of Close() from within this
    // teardown returns at once.
    auto spent = std::exchange(rows, {});
    spent.push_back(std::exchange(backdrop, nullptr));
    for (const auto& made : spent) {
        if (!made) continue;
        made->SetActive(false);
        made->Destroy();
    }

    if (!parts.list) return;
    parts.list->SetPosition(Vec2(parts.list->Position()) - listShift);
    parts.list->SetActive(false);
}

void Dropdown::AddBackdrop() {
    backdrop = GetNode().AddChild("Backdrop", [this](Node& cover) {
        cover.Add<Canvas>(kBackdropSorting);
        cover.Add<Image>(kClear).GetRect().Center(kBackdropSize);
        // Keeps a layout group on the dropdown's node from giving the backdrop a slot.
        cover.Add<LayoutElement>().ignoreLayout = true;
        cover.Add<PointerTrap>().pressed = {*this, &Dropdown::Close};
    });
}

void Dropdown::AddRows() {
    for (int index = 0; index < std::ssize(options); ++index) {
        rows.emplace_back(parts.rows->AddChild(options[index], [&](Node& row) {
            parts.buildRow(row, options[index], index == value);
            row.GetOrAdd<Button>().clicked.Add(*this, [this, index] {
                // Closing first lets a listener of `changed` find the list shut.
                Close();
                SetValue(index);
            });
        }));
    }
}

void Dropdown::KeepListOnScreen() {
    const Rect view = Camera::Main().View();
    const Rect bounds = UiRect::Of(*parts.list).WorldBounds();
    // Per axis, how far the list sticks out, negative below the view's minimum. With a view from 0
    // to 100 and a list from 80 to 130 this is 0 + 30, so the list moves by -30.
    const Vec2 overhang = glm::min(bounds.min - view.min, 0.0f) + glm::max(bounds.max - view.max, 0.0f);

    // World units become those of the parent, in which Position() is given.
    listShift = parts.list->Parent()->ToWorld().Inverse().MapVector(-overhang);
    parts.list->SetPosition(Vec2(parts.list->Position()) + listShift);
}

} // namespace varelon
