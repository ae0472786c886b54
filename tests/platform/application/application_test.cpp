/*
 * Launches whole games, windowless or on a virtual display, and checks them from outside. A small
 * scene with a button and two glows is built through the launch options, and counters record
 * launches and clicks. In the window tests xdotool plays the user while the test steps the game
 * until the effect shows, since input and drawing reach the game only as it steps. Pixels come
 * from screenshots and from the display itself.
 */
#include "platform/application/application.h"
#include "platform/application/virtual_display.h"
#include "platform/engine/clock.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/library/disk/files.h"
#include "platform/render/camera.h"
#include "platform/render/renderer.h"
#include "platform/render/textures/texture.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/ui_rect.h"
#include "support/log_recorder.h"

#include <gmock/gmock.h>

#include <array>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <thread>

namespace varelon {
namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr Pixel kButtonColor{255, 0, 0, 255};

/// Launches a game with a red button in its top left corner, and a glow in its middle.
class Launch : public testing::Test {
public:
    // The callback keeps a pointer to the fixture, so the fixture must outlive the game. Each call
    // names the same folders, which lets a test launch a second game on the data of the first.
    EngineOptions Options() {
        return {.folders = {folder / "data", folder / "cache", folder / "packed"},
                .buildRunLong = [this](Scene& scene) { Build(scene); }};
    }

    LogRecorder log;
    TempFolder folder;
    Owner owner;
    // Counts how often the scene was built, which shows whether a refused launch got that far.
    int launches = 0;
    int clicks = 0;

private:
    void Build(Scene& scene) {
        ++launches;
        scene.Root().AddChild("Camera").Add<Camera>().background = Color::Hex(0x204080);
        Node& canvas = scene.Root().AddChild("Canvas").Add<Canvas>().GetNode();

        Node& button = canvas.AddChild("Button");
        // The canvas scales with the window, so the 360 units are not pixels: at 400 × 320 or 500
        // × 320 they come to a sixth, 60 pixels.
        UiRect::Of(button).Pin(Align::kTopLeft, {360, 360});
        button.Add<Image>(ToColor(kButtonColor));
        button.Add<Button>().clicked.Add(owner, [this] { ++clicks; });

        // A single translucent dot, enlarged and drawn once with each blend mode. This gives the
        // comparison of window and screenshot soft edges and mixed colours to check, not only flat
        // areas.
        PixelImage dot(3, 3);
        dot.At(1, 1) = {255, 200, 0, 200};
        for (const Blend blend : {Blend::Normal, Blend::Additive}) {
            Node& glow = canvas.AddChild("Glow");
            UiRect::Of(glow).Center({600, 600}, {blend == Blend::Normal ? 0 : 200, 0});
            glow.Add<Image>(SpriteRef(std::make_shared<Texture>(dot)), kWhite.WithAlpha(0.8f)).blend = blend;
        }
    }
};

TEST_F(Launch, WithNoDisplayItSaysSo) {
    const ScopedVariable wayland("WAYLAND_DISPLAY", std::nullopt);
    // SDL tries the listed drivers in turn, and the offscreen one needs no display. The launch
    // must still refuse instead of running where no one can see it.
    const ScopedVariable driver("SDL_VIDEODRIVER", "x11,offscreen");

    // First no display is named at all, then one that cannot be reached.
    for (const auto& name : {std::optional<std::string>(), std::optional<std::string>("unix:59999")}) {
        const ScopedVariable display("DISPLAY", name);
        EXPECT_THAT([&] { Application(Windowed{"Game"}, Options()); },
                    ThrowsMessage<StartupError>(HasSubstr("No display")));
    }
    EXPECT_EQ(launches, 0);
}

TEST_F(Launch, ADataFolderServesOneGameAtATime) {
    // Held in an optional so that the test can end this game before its scope does.
    std::optional<Application> first(std::in_place, Windowless{}, Options());
    EXPECT_THAT([&] { Application(Windowless{}, Options()); },
                ThrowsMessage<StartupError>(HasSubstr("in use")));
    // Still 1: the second launch was refused before it built a scene, and the first game can go on
    // stepping.
    EXPECT_EQ(launches, 1);
    first->Step();

    // Ending the first game frees the folder, so the next launch on it succeeds.
    first.reset();
    const Application second(Windowless{}, Options());
    EXPECT_EQ(launches, 2);
}

TEST_F(Launch, ADataFolderThatCannotBeWrittenIsNamed) {
    // A plain file takes the place of the data folder, so nothing can be saved below that path.
    // The file must come through the refusal unchanged.
    WriteFileAtomically(folder / "data", "a file in the way");
    EXPECT_THAT([&] { Application(Windowless{}, Options()); },
                ThrowsMessage<StartupError>(HasSubstr("cannot save in " + (folder / "data").string())));
    EXPECT_EQ(ReadTextFile(folder / "data"), "a file in the way");
}

TEST_F(Launch, AScreenshotOfAnotherSizeIsLaidOutForThatSize) {
    Application game(Windowless{{90, 160}}, Options());
    game.Step();
    game.Screenshot(folder / "wide.png", {400, 320});

    const PixelImage wide = PixelImage::Decode(ReadFile(folder / "wide.png"));
    EXPECT_EQ(wide.Width(), 400);
    // At this size the button ends at 360 / 6 = 60 pixels, so 59 is inside and 61 outside. A
    // picture merely stretched from 90 × 160 would put the edge elsewhere.
    EXPECT_EQ(wide.At(59, 59), kButtonColor);
    EXPECT_NE(wide.At(61, 59), kButtonColor);
    // The screenshot's size held only while it was taken.
    EXPECT_EQ(Screen::Size(), Vec2(90, 160));
}

/// The same game in a real window, worked from outside.
class InAWindow : public Launch {
public:
    // Where the window is expected on the virtual display. Its size must be that of the screen, as
    // the screenshot is compared with this area pixel by pixel.
    static constexpr PixelRect kWindowArea{220, 24, 360, 640};

    // emplace ends a game that is still open before it starts the next, which matters because both
    // use one data folder. The search then waits until the window is visible, so later commands
    // find it.
    void Open(std::string icon = {}) {
        game.emplace(Windowed{"Test Game", std::move(icon)}, Options());
        Do("search --sync --onlyvisible --name 'Test Game' >/dev/null");
    }

    /// Runs xdotool, for which `%1` is the window.
    static void Do(std::string_view commands) {
        const auto line = fmt::format("timeout 30 xdotool search --name 'Test Game' {}", commands);
        EXPECT_EQ(std::system(line.c_str()), 0) << line;
    }

    // Looks at the condition after each step, so the condition sees the input events of that very
    // step. It gives up after 20 seconds and returns false.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition) {
        for (const auto end = std::chrono::steady_clock::now() + 20s;
             std::chrono::steady_clock::now() < end;) {
            game->Step();
            if (condition()) return true;
            std::this_thread::sleep_for(10ms);
        }
        return false;
    }

    /// The greatest difference in any colour between the window and a screenshot.
    int DifferenceFromScreenshot() const {
        const PixelImage shown = display.Look(kWindowArea);
        const PixelImage captured = Renderer::Current().Capture();
        // Takes the largest of the three colour differences for each pixel, then the largest of
        // those; alpha is left out. Only the end of the first picture is given, so the second must
        // have at least as many pixels.
        return std::transform_reduce(shown.Pixels().begin(), shown.Pixels().end(), captured.Pixels().begin(),
                                     0, std::ranges::max, [](Pixel a, Pixel b) {
                                         return std::max(
                                             {std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
                                     });
    }

    // Declared before the game, so that the display is there first and is closed last.
    VirtualDisplay display;
    std::optional<Application> game;
};

TEST_F(InAWindow, ItFitsTheDisplayAndShowsWhatAScreenshotShows) {
    for (const char* painter : {"opengl", "software"}) {
        SCOPED_TRACE(painter);
        // Set before the window opens, because SDL picks its renderer when it creates one.
        const ScopedVariable choice("SDL_RENDER_DRIVER", painter);
        Open();
        ASSERT_EQ(Screen::Size(), Vec2(kWindowArea.width, kWindowArea.height));
        // The desktop may show a frame late, so the game steps until the two agree. A difference
        // of 4 in 255 is allowed for rounding.
        EXPECT_TRUE(StepUntil([&] { return DifferenceFromScreenshot() <= 4; })) << DifferenceFromScreenshot();
    }
}

TEST_F(InAWindow, ShowsItsIconCutFromItsAtlasPage) {
    // A 3 × 2 page whose right two columns are the icon: red above, green below.
    PixelImage page(3, 2, {0, 0, 255, 255});
    // The left column stays blue and must not turn up in the icon. It would if the sprite's x were
    // ignored.
    page.At(1, 0) = page.At(2, 0) = {255, 0, 0, 255};
    page.At(1, 1) = page.At(2, 1) = {0, 255, 0, 255};
    // The files must be in the packed folder before Open, since the icon is named at launch.
    const auto media = folder / "packed" / "media";
    std::filesystem::create_directories(media / "atlases");
    WriteFileAtomically(media / "atlases" / "icons-0.png", page.EncodePng());
    WriteFileAtomically(media / "sprites.json",
                        R"({"icons/game": {"page": "icons-0.png", "x": 1, "y": 0, "w": 2, "h": 2, "width": 2,
                            "height": 2, "border": [0, 0, 0, 0], "pivot": [0.5, 0.5], "pixelsPerUnit": 1}})");
    Open("icons/game");
    game->Step();

    // The desktop gets width, height and then each pixel as one ARGB number, row by row.
    const std::string asked = "xprop -notype -id $(xdotool search --name 'Test Game' | head -n 1) "
                              "-f _NET_WM_ICON 32c '=$0+\\n' _NET_WM_ICON";
    std::string answer;
    // Closes the pipe with pclose on every way out, also when the assertion below returns early.
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(asked.c_str(), "r"), pclose);
    ASSERT_TRUE(pipe);
    std::array<char, 256> chunk{};
    while (std::fgets(chunk.data(), chunk.size(), pipe.get()))
        answer += chunk.data();
    // 4294901760 is 0xFFFF0000, opaque red, and 4278255360 is 0xFF00FF00, opaque green: two red
    // pixels, then two green ones.
    EXPECT_THAT(answer, HasSubstr("2, 2, 4294901760, 4294901760, 4278255360, 4278255360")) << answer;
    EXPECT_TRUE(log.TakeErrors().empty());
}

TEST_F(InAWindow, AButtonIsClickedAlsoAfterAResize) {
    Open();
    // The right button is clicked first, and the count must still come to 1, so only the left
    // button works the control.
    Do("mousemove --window %1 110 110 click 3 click 1");
    ASSERT_TRUE(StepUntil([&] { return clicks == 1; }));

    Do("windowsize %1 500 320");
    // The clicks must wait for the new size, or they would be tested against the old layout.
    ASSERT_TRUE(StepUntil([] { return Screen::Size() == Vec2(500, 320); }));
    // The button is now 60 pixels wide, so the click at 110 misses and the one at 50 hits, making
    // 2 in all. Button 5 is the wheel turned down; it comes last, so its arrival shows that both
    // clicks have been handled.
    Do("mousemove --window %1 110 110 click 1 mousemove --window %1 50 50 click 1 click 5");
    ASSERT_TRUE(StepUntil([] {
        return !Input::Events().empty() && std::holds_alternative<WheelEvent>(Input::Events().back());
    }));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(std::get<WheelEvent>(Input::Events().back()).amount.y, -1);
}

TEST_F(InAWindow, TypingArrivesAsTextAndKeys) {
    Open();
    Input::SetWantsText(true);
    // Keys go to the window that has the focus, so it must have it before they are sent.
    Do("windowfocus --sync %1");
    game->Step();
    Do("key --window 0 H i Return");

    // Kept outside the lambda because the letters may arrive in different steps.
    std::string typed;
    EXPECT_TRUE(StepUntil([&] {
        for (const InputEvent& event : Input::Events()) {
            if (const auto* text = std::get_if<TextEvent>(&event)) typed += text->text;
            if (const auto* key = std::get_if<KeyEvent>(&event)) return key->key == Key::Enter;
        }
        return false;
    }));
    EXPECT_EQ(typed, "Hi");
}

TEST_F(InAWindow, MinimisingDropsThePressAndStopsTheFramesUntilRestored) {
    Open();
    // The press on the button is held, not released, when the window goes away.
    Do("mousemove --window %1 50 50 mousedown 1");
    ASSERT_TRUE(StepUntil([] { return !Input::Touches().empty(); }));

    std::vector<std::uint64_t> framesAtChange;
    std::jthread player;
    // Run keeps this thread busy, so another one has to release the mouse and bring the window
    // back while the game is paused. Once it goes on, SIGTERM, which SDL turns into a request to
    // quit, makes Run return.
    game->GetEngine().pauseChanged.Add(owner, [&](bool paused) {
        framesAtChange.push_back(Clock::Frame());
        if (paused) player = std::jthread([] { Do("sleep 0.3 mouseup 1 windowmap %1"); });
        if (!paused) std::raise(SIGTERM);
    });
    Do("windowunmap %1");
    game->Run();

    ASSERT_EQ(framesAtChange.size(), 2u);
    // The same frame number at the pause and at the return means that no frame ran in between.
    EXPECT_EQ(framesAtChange[0], framesAtChange[1]);
    EXPECT_TRUE(StepUntil([] { return Input::Touches().empty(); }));
    // The press began on the button and was dropped when the window was minimised, so its release
    // does not count as a click.
    EXPECT_EQ(clicks, 0);
}

} // namespace
} // namespace varelon
