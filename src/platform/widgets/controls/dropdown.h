#pragma once

#include "platform/widgets/controls/selectable.h"

#include <functional>
#include <string>
#include <vector>

namespace varelon {

class Label;

/// What a dropdown shows itself with. Without list, rows and builder it holds a choice but does not open.
struct DropdownParts {
    /// Shows the chosen option.
    Handle<Label> caption;
    /// A node below the dropdown's, placed where it should open. It is active only while open.
    Handle<Node> list;
    /// The list or a node below it, with a layout group; it may be the content of a scroll view.
    Handle<Node> rows;
    /// Dresses one row, each time the list opens. The row is given a Button unless this adds one.
    std::function<void(Node& row, const std::string& option, bool chosen)> buildRow;
};

/// Picks one of several texts from a list that opens above everything else and is kept on the screen.
/// A press outside the list closes it and does nothing more. Each row's node is named by its option.
class Dropdown final : public Selectable, public IClickHandler {
public:
    static constexpr int kNoChoice = -1;

    explicit Dropdown(DropdownParts parts = {});

    const std::vector<std::string>& Options() const {
        return options;
    }

    /// Closes the list and silently chooses the first option.
    void SetOptions(std::vector<std::string> newOptions);

    /// The index of the chosen option.
    int Value() const {
        return value;
    }

    /// An index that names no option chooses none. Raises `changed` if that is a change, as a tap does.
    void SetValue(int index);
    void SetValueSilently(int index);

    bool IsOpen() const {
        return static_cast<bool>(backdrop);
    }

    void Open();
    void Close();

    void OnClick(const Pointer& pointer) override;

    Event<int> changed;

private:
    void OnDisable() override;

    void AddBackdrop();
    void AddRows();
    void KeepListOnScreen();

    DropdownParts parts;
    std::vector<std::string> options;
    int value = kNoChoice;
    Handle<Node> backdrop;
    std::vector<Handle<Node>> rows;
    /// How far the open list was moved from its own place.
    Vec2 listShift{};
};

} // namespace varelon
