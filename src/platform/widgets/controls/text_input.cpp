/*
 * Edits a text as decoded characters with a caret index into them, and derives the UTF-8 `text`
 * and the label from these. One handle shared by the inputs names the one being edited, so
 * starting one ends another. While editing, Update() passes the frame's input events to Take(),
 * which changes the characters, shows them and raises `changed` if the text differs. ShowCaret()
 * then blinks the caret and shifts the label to keep it in the box.
 */
#include "platform/widgets/controls/text_input.h"

#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/library/run_state.h"
#include "platform/library/text/utf8.h"
#include "platform/widgets/graphics/label.h"
#include "platform/widgets/pointer/hit_test.h"

#include <cmath>

namespace varelon {
namespace {

constexpr double kBlinkSeconds = 1;

Handle<TextInput>& Edited() {
    return RunState<Handle<TextInput>>();
}

bool IsControlCharacter(char32_t character) {
    return character < U' ' || (character >= 0x7F && character < 0xA0);
}

} // namespace

TextInput::TextInput(TextInputParts parts, TextContent content) : parts(std::move(parts)), content(content) {
    if (Label* label = this->parts.label.Get()) {
        label->format.markup = false;
        label->format.wrap = content == TextContent::Lines;
    }
    ShowText();
}

void TextInput::SetText(std::string_view newText) {
    const std::string before = text;
    SetTextSilently(newText);
    if (text != before) AnnounceText();
}

void TextInput::SetTextSilently(std::string_view newText) {
    characters.clear();
    caret = 0;
    // The text passes the same filter as typing: with TextContent::Digits, "1a2" becomes "12".
    Insert(newText);
    ShowText();
}

void TextInput::AnnounceText() const {
    // A copy, since a listener may set the text.
    changed.Raise(std::string(text));
}

// ---- Editing

bool TextInput::IsEditing() const {
    return Edited().Get() == this;
}

void TextInput::BeginEditing() {
    if (IsEditing() || !IsRunning() || !IsInteractable()) return;
    // This has to precede the handover: EndEditing() does nothing for an input that is no longer
    // the edited one, and its caret would stay as it was.
    if (Edited()) Edited()->EndEditing();

    Edited() = *this;
    Input::SetWantsText(true);
    caret = characters.size();
    blinkStart = Clock::RealTime();
}

void TextInput::EndEditing() {
    if (!IsEditing()) return;

    // Cleared before ShowCaret(), which then hides the caret and takes back the label's shift.
    Edited() = nullptr;
    Input::SetWantsText(false);
    ShowCaret();
}

void TextInput::OnClick(const Pointer& pointer) {
    BeginEditing();
    if (!IsEditing() || !parts.label) return;

    caret = parts.label->Layout().CaretNearest(parts.label->GetRect().WorldToLocal(pointer.worldPosition));
    blinkStart = Clock::RealTime();
}

void TextInput::OnDisable() {
    Selectable::OnDisable();
    EndEditing();
}

void TextInput::Update() {
    if (!IsEditing()) return;
    if (!IsInteractable()) return EndEditing();

    for (const InputEvent& event : Input::Events()) {
        // Asked for each event, since one such as Escape or a press elsewhere may end the editing
        // midway.
        if (IsEditing()) Take(event);
    }
    ShowCaret();
}

void TextInput::Take(const InputEvent& event) {
    if (const auto* pointer = std::get_if<PointerEvent>(&event)) {
        if (pointer->kind == PointerEvent::Kind::Down && TapTargetAt(pointer->position) != &GetNode())
            EndEditing();
        return;
    }

    if (const auto* typed = std::get_if<TextEvent>(&event)) Insert(typed->text);
    if (const auto* key = std::get_if<KeyEvent>(&event)) PressKey(key->key);
    blinkStart = Clock::RealTime();
    if (ShowText()) AnnounceText();
}

void TextInput::PressKey(Key key) {
    switch (key) {
    case Key::Backspace:
        if (caret > 0) characters.erase(--caret, 1);
        break;
    case Key::Delete:
        // At the end of the text this erases nothing, which is valid for a position equal to the
        // size.
        characters.erase(caret, 1);
        break;
    case Key::Left:
        if (caret > 0) --caret;
        break;
    case Key::Right:
        if (caret < characters.size()) ++caret;
        break;
    case Key::Up:
        return MoveCaretByLines(1);
    case Key::Down:
        return MoveCaretByLines(-1);
    case Key::Home:
        while (caret > 0 && characters[caret - 1] != U'\n') {
            --caret;
        }
        break;
    case Key::End:
        // Without a further line break find() gives npos, the greatest value, and the size wins.
        caret = std::min(characters.find(U'\n', caret), characters.size());
        break;
    case Key::Enter:
        content == TextContent::Lines ? Insert("\n") : EndEditing();
        break;
    case Key::Escape:
        EndEditing();
        break;
    case Key::Tab:
        break;
    }
}

void TextInput::MoveCaretByLines(int upwards) {
    if (!parts.label) return;

    const TextLayout& layout = parts.label->Layout();
    const Rect from = layout.CaretAt(caret);
    // One caret height from the middle of the caret, with y pointing up: a caret from 40 to 60
    // aims at 70 for the line above.
    const Vec2 aim = from.Center() + Vec2(0, from.Size().y * upwards);
    if (aim.y > layout.Bounds().max.y) {
        caret = 0;
    } else if (aim.y < layout.Bounds().min.y) {
        caret = characters.size();
    } else {
        caret = layout.CaretNearest(aim);
    }
}

void TextInput::Insert(std::string_view typed) {
    for (const char32_t character : DecodeUtf8(typed)) {
        // A limit of 0 means none. Refused characters use up no room: with TextContent::Digits and
        // a limit of 2, "a123" becomes "12".
        if (characterLimit > 0 && characters.size() >= characterLimit) return;
        if (Accepts(character)) characters.insert(caret++, 1, character);
    }
}

bool TextInput::Accepts(char32_t character) const {
    if (IsControlCharacter(character)) return character == U'\n' && content == TextContent::Lines;
    if (content == TextContent::Digits) return character >= U'0' && character <= U'9';
    return content != TextContent::EmailAddress || character != U' ';
}

// ---- Showing

bool TextInput::ShowText() {
    const std::string before = std::exchange(text, EncodeUtf8(characters));
    if (parts.label) parts.label->SetText(text);
    if (parts.placeholder) parts.placeholder->SetActive(text.empty());
    ShowCaret();
    return text != before;
}

void TextInput::ShowCaret() {
    // Lit for the first half of each second, so resetting blinkStart on input lights the caret at
    // once.
    const bool isLit = std::fmod(Clock::RealTime() - blinkStart, kBlinkSeconds) < kBlinkSeconds / 2;
    if (parts.caret) parts.caret->GetNode().SetActive(IsEditing() && isLit);
    if (!parts.label) return;
    if (!IsEditing()) return ShiftLabel({});

    const TextLayout& layout = parts.label->Layout();
    const Rect box = parts.label->GetRect().Bounds();
    Rect mark = layout.CaretAt(caret);
    if (parts.caret) {
        mark.max.x += parts.caret->Size().x;
        parts.caret->Pin(Align::kBottomLeft, {parts.caret->Size().x, mark.Size().y}, mark.min - box.min);
    }

    // No more shift than the text's overhang calls for, and then just enough to bring the caret in.
    const Rect used{glm::min(layout.Bounds().min, mark.min), glm::max(layout.Bounds().max, mark.max)};
    // In a box from 0 to 100, text from 0 to 140 allows shifts of -40 to 0, and a mark from 130 to
    // 132 then calls for -32. Once text and mark end at 90, the allowance is 0 and the label
    // returns.
    Vec2 shift =
        glm::clamp(labelShift, glm::min(box.max - used.max, 0.0f), glm::max(box.min - used.min, 0.0f));
    shift = glm::min(glm::max(shift, box.min - mark.min), box.max - mark.max);
    if (content != TextContent::Lines) shift.y = 0;
    ShiftLabel(shift);
}

void TextInput::ShiftLabel(Vec2 shift) {
    UiRect& rect = parts.label->GetRect();
    // Just the difference is applied, so a position the label has from elsewhere is kept: going
    // from -32 to -10 adds 22.
    rect.SetAnchoredPosition(rect.AnchoredPosition() + (shift - std::exchange(labelShift, shift)));
}

} // namespace varelon
