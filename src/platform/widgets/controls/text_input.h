#pragma once

#include "platform/engine/input/input.h"
#include "platform/widgets/controls/selectable.h"

#include <string>
#include <string_view>

namespace varelon {

class Label;
class UiRect;

/// What a text input shows itself with. Any may be left out.
struct TextInputParts {
    /// Stretched over a parent with a RectMask, in which it is shifted to keep the caret in sight.
    /// The input turns its markup off, and has it wrap only for `TextContent::Lines`.
    Handle<Label> label;
    /// Active while the text is empty.
    Handle<Node> placeholder;
    /// A child of the label's node, as wide as the caret should be. It blinks while the text is edited.
    Handle<UiRect> caret;
};

/// What the player may type.
enum class TextContent { Line, Lines, Digits, EmailAddress };

/// A field of plain text. A tap starts editing and places the caret; Escape, a press elsewhere, or Enter in a
/// field of one line ends it. One field is edited at a time.
class TextInput final : public Selectable, public IClickHandler {
public:
    explicit TextInput(TextInputParts parts = {}, TextContent content = TextContent::Line);

    const std::string& Text() const {
        return text;
    }

    /// Taken as if it were typed into the empty field. Raises `changed` if that is a change.
    void SetText(std::string_view newText);
    void SetTextSilently(std::string_view newText);

    bool IsEditing() const;
    void BeginEditing();
    void EndEditing();

    void OnClick(const Pointer& pointer) override;

    /// In characters; zero for no limit.
    std::size_t characterLimit = 0;

    Event<const std::string&> changed;

private:
    void Update() override;
    void OnDisable() override;

    void Take(const InputEvent& event);
    void PressKey(Key key);
    /// Past the first or the last line, it goes to that end of the text.
    void MoveCaretByLines(int upwards);
    void Insert(std::string_view typed);
    bool Accepts(char32_t character) const;
    /// Answers whether the text has changed.
    bool ShowText();
    void ShowCaret();
    void ShiftLabel(Vec2 shift);
    void AnnounceText() const;

    TextInputParts parts;
    TextContent content;
    std::u32string characters;
    std::string text;
    std::size_t caret = 0;
    double blinkStart = 0;
    /// How far the label was moved from its own place.
    Vec2 labelShift{};
};

} // namespace varelon
