/*
 * Turns SDL events into the pointer, wheel, key and text events that Input receives. Mouse and
 * fingers both end in PushPointer, which keeps in `pressed` the pointers that are down and drops
 * moves and releases of others. CancelPointers empties that map when the releases will not be
 * heard. Positions are in screen pixels from the bottom left, so both routes turn SDL's downward y
 * over.
 */
#include "platform/application/input_translator.h"

#include "platform/application/sdl_owned.h"
#include "platform/engine/input/screen.h"

namespace varelon {
namespace {

using Kind = PointerEvent::Kind;

constexpr int kMouseId = 0;

constexpr std::pair<SDL_Keycode, Key> kEditingKeys[] = {
    {SDLK_BACKSPACE, Key::Backspace}, {SDLK_DELETE, Key::Delete}, {SDLK_LEFT, Key::Left},
    {SDLK_RIGHT, Key::Right},         {SDLK_UP, Key::Up},         {SDLK_DOWN, Key::Down},
    {SDLK_HOME, Key::Home},           {SDLK_END, Key::End},       {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter},      {SDLK_ESCAPE, Key::Escape}, {SDLK_TAB, Key::Tab},
};

void TranslateKey(const SDL_Keysym& pressed) {
    for (const auto& [code, key] : kEditingKeys) {
        if (pressed.sym == code) return Input::Push(KeyEvent{key});
    }

    // The clipboard is read only while text is wanted, so these keys do nothing elsewhere.
    const bool pastes = (pressed.sym == SDLK_v && (pressed.mod & KMOD_CTRL)) ||
                        (pressed.sym == SDLK_INSERT && (pressed.mod & KMOD_SHIFT));
    if (!pastes || !Input::WantsText()) return;
    const SdlOwned<char> text(SDL_GetClipboardText());
    if (text && *text != '\0') Input::Push(TextEvent{text.get()});
}

} // namespace

void InputTranslator::Translate(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        MoveMouse(event.button.x, event.button.y);
        return PushPointer(
            {event.button.state == SDL_PRESSED ? Kind::Down : Kind::Up, mousePosition, kMouseId});
    case SDL_MOUSEMOTION:
        MoveMouse(event.motion.x, event.motion.y);
        return PushPointer({Kind::Move, mousePosition, kMouseId});
    case SDL_MOUSEWHEEL:
        return Input::Push(WheelEvent{mousePosition, {event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_FINGERDOWN:
        return TranslateFinger(Kind::Down, event.tfinger);
    case SDL_FINGERMOTION:
        return TranslateFinger(Kind::Move, event.tfinger);
    case SDL_FINGERUP:
        return TranslateFinger(Kind::Up, event.tfinger);
    case SDL_KEYDOWN:
        return TranslateKey(event.key.keysym);
    case SDL_TEXTINPUT:
        return Input::Push(TextEvent{event.text.text});
    default:
        return;
    }
}

void InputTranslator::CancelPointers() {
    // The map is emptied before the first push, so a release that still arrives later finds no
    // press and is dropped.
    for (const auto& [id, position] : std::exchange(pressed, {})) {
        Input::Push(PointerEvent{Kind::Cancel, position, id});
    }
}

void InputTranslator::MoveMouse(int x, int y) {
    // Half a unit is added to aim at the middle of the window's unit. At density 2, (10, 20)
    // becomes (21, 41) from the top left, and y is then 919 on a screen 960 high.
    const Vec2 fromTopLeft = (Vec2(x, y) + 0.5f) * Screen::Metrics().density;
    mousePosition = {fromTopLeft.x, Screen::Size().y - fromTopLeft.y};
}

void InputTranslator::TranslateFinger(Kind kind, const SDL_TouchFingerEvent& finger) {
    // A touchpad reports its fingers too, but it is the mouse that it moves.
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;

    // The low 16 bits of SDL's wider id, raised by one, give 1 to 65536, so no finger takes the
    // mouse's 0.
    const int id = kMouseId + 1 + static_cast<std::uint16_t>(finger.fingerId);
    PushPointer({kind, Vec2(finger.x, 1 - finger.y) * Screen::Size(), id});
}

void InputTranslator::PushPointer(const PointerEvent& event) {
    // A mouse that moves with no button down stops here, though mousePosition has already followed
    // it for the wheel's sake.
    if (event.kind != Kind::Down && !pressed.contains(event.id)) return;

    if (event.kind == Kind::Up) {
        pressed.erase(event.id);
    } else {
        pressed[event.id] = event.position;
    }
    Input::Push(event);
}

} // namespace varelon
