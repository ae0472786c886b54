#include "platform/application/window.h"

#include "platform/application/application.h"
#include "platform/application/sdl_memory.h"
#include "platform/engine/input/screen.h"
#include "platform/library/pictures/pixel_image.h"
#include "platform/render/render_settings.h"
#include "platform/render/renderer.h"
#include "platform/render/textures/sprite_catalog.h"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>

namespace varelon {
namespace {

/// For the title bar, whose height is not known before the window is up.
constexpr int kRoomForFrame = 48;
constexpr int kLeastWidth = 180;
constexpr int kLeastHeight = 320;
constexpr int kLongestWaitMilliseconds = 250;

[[noreturn]] void FailForLackOfDisplay() {
    throw StartupError(
        "No display was found. Start the game from a desktop, where DISPLAY or WAYLAND_DISPLAY is set.");
}

SdlOwned<SDL_Window> OpenWindow(const std::string& title) {
    SDL_Rect usable{0, 0, 1280, 720};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int height = std::max(std::min(usable.h - kRoomForFrame, usable.w * 16 / 9), kLeastHeight);
    const int width = height * 9 / 16;

    SdlOwned<SDL_Window> window(
        SDL_CreateWindow(title.c_str(), usable.x + (usable.w - width) / 2, usable.y + (usable.h - height) / 2,
                         width, height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN));
    if (!window) throw StartupError(fmt::format("The game's window cannot be opened: {}.", SDL_GetError()));
    SDL_SetWindowMinimumSize(window.get(), kLeastWidth, kLeastHeight);
    return window;
}

} // namespace

class Window::System final : public FrameSystem {
public:
    explicit System(Window& window) : window(window) {}

    void PollEvents() override {
        window.PollEvents();
    }

    void Present() override {
        if (Engine::Current().IsPaused()) return;
        window.painter.Present(Renderer::Current().BuildFrame(), RenderSettings::Current().vSyncCount > 0);
    }

private:
    Window& window;
};

Window::Display::Display() {
    // Asked first, because the search for a display prints complaints of its own.
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) FailForLackOfDisplay();

    // While this thread alone uses SDL: before it is set up, and before workers decode the window's pictures.
    MapSdlsLargeBlocks();

    // Otherwise every tap would arrive twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // A game in a window has no business changing how the desktop behaves.
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");

    // From here on SDL turns SIGINT and SIGTERM into quit events. Where it finds no display it still
    // succeeds, with a driver that shows nothing.
    const std::string_view driver = SDL_Init(SDL_INIT_VIDEO) == 0 ? SDL_GetCurrentVideoDriver() : "";
    if (driver.empty() || driver == "offscreen" || driver == "dummy") {
        SDL_Quit();
        FailForLackOfDisplay();
    }
}

Window::Display::~Display() {
    SDL_Quit();
}

Window::Window(const std::string& title, std::string icon)
    : icon(std::move(icon)), window(OpenWindow(title)), painter(*window) {
    // Only now, since setting up the painter may replace the window.
    SDL_ShowWindow(window.get());
}

void Window::Serve(Engine& engine) {
    ReportMetrics();
    ShowIcon();
    SpriteCatalog::Current().readsAhead = true;
    engine.AddSystem<System>(*this);
}

void Window::ShowIcon() {
    if (icon.empty()) return;
    const auto sprite = SpriteCatalog::Current().Find(icon);
    if (!sprite || !sprite->page) {
        SpriteCatalog::Current().ReportMissing(icon);
        return;
    }

    const PixelImage& page = sprite->page->Image();
    const PixelRect area = sprite->area;
    if (area.IsEmpty() || area.x + area.width > page.Width() || area.y + area.height > page.Height()) return;

    // SDL keeps a copy, so the cut-out may go once it is set.
    PixelImage picture(area.width, area.height);
    for (int row = 0; row < area.height; ++row) {
        for (int x = 0; x < area.width; ++x)
            picture.At(x, row) = page.At(area.x + x, area.y + row);
    }
    SdlOwned<SDL_Surface> surface(SDL_CreateRGBSurfaceWithFormatFrom(
        picture.Pixels().data(), area.width, area.height, 32, area.width * 4, SDL_PIXELFORMAT_RGBA32));
    if (surface) SDL_SetWindowIcon(window.get(), surface.get());
}

void Window::WaitForEvents() {
    SDL_WaitEventTimeout(nullptr, kLongestWaitMilliseconds);
    PollEvents();
}

std::chrono::duration<double> Window::FrameInterval() const {
    using Interval = std::chrono::duration<double>;
    const RenderSettings& settings = RenderSettings::Current();
    if (settings.vSyncCount <= 0)
        return Interval(settings.targetFrameRate > 0 ? 1.0 / settings.targetFrameRate : 0);

    // A little faster than the display, which then sets the pace; but not every driver waits for it.
    SDL_DisplayMode mode{};
    SDL_GetCurrentDisplayMode(SDL_GetWindowDisplayIndex(window.get()), &mode);
    return Interval(settings.vSyncCount / ((mode.refresh_rate > 0 ? mode.refresh_rate : 60) + 1.0));
}

void Window::PollEvents() {
    FollowTextField();

    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Engine::Current().RequestQuit();
        if (event.type == SDL_WINDOWEVENT) HandleWindowEvent(event.window);
        input.Translate(event);
    }
}

void Window::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
    case SDL_WINDOWEVENT_DISPLAY_CHANGED:
        return ReportMetrics();
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return input.CancelPointers();
    case SDL_WINDOWEVENT_MINIMIZED:
        input.CancelPointers();
        return Engine::Current().SetPaused(true);
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return Engine::Current().SetPaused(false);
    default:
        return;
    }
}

void Window::ReportMetrics() {
    int width = 0;
    SDL_GetWindowSize(window.get(), &width, nullptr);

    ScreenMetrics metrics{.size = glm::max(painter.OutputSize(), Vec2(1))};
    metrics.density = metrics.size.x / std::max(width, 1);

    float reported = 0;
    SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window.get()), &reported, nullptr, nullptr);
    metrics.dotsPerInch = reported > 0 ? reported : metrics.dotsPerInch * metrics.density;
    Screen::SetMetrics(metrics);
}

/// Text input may bring up an input method or an on-screen keyboard, so it is on only while it is wanted.
void Window::FollowTextField() {
    const bool isOn = SDL_IsTextInputActive();
    if (Input::WantsText() && !isOn) SDL_StartTextInput();
    if (!Input::WantsText() && isOn) SDL_StopTextInput();
}

} // namespace varelon
