/*
 * Runs an Application inside the test and steps it frame by frame. Waiting goes through StepUntil,
 * which calls Frame until a condition holds or the time limit passes, and then scans the labels
 * for untranslated keys. A tap first waits in TapPoint, which asks ObstacleTo on each frame
 * whether anything is in the way. What goes wrong in these helpers is thrown by Fail as a
 * runtime_error, so a test stops where the game first differs from what it expects.
 */
#include "support/game/game_driver.h"

#include "content/localization/localizer.h"
#include "platform/engine/clock.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/pointer/hit_test.h"
#include "scenes/composition.h"
#include "scenes/kit/kit.h"

#include <cctype>
#include <fstream>
#include <thread>

namespace varelon {
namespace {

template <class... Args>
[[noreturn]] void Fail(fmt::format_string<Args...> format, Args&&... args) {
    throw std::runtime_error(fmt::format(format, std::forward<Args>(args)...));
}

// Looks at neighbouring pairs of characters for a "$" followed by a letter: "$Play" holds a key,
// while "$5" and a lone "$" do not. The second parameter is an unsigned char because isalpha is
// undefined for negative values, which bytes of UTF-8 text can have.
bool HoldsKey(std::string_view text) {
    const auto startsKey = [](char sign, unsigned char next) { return sign == '$' && std::isalpha(next); };
    return std::ranges::adjacent_find(text, startsKey) != text.end();
}

} // namespace

GameDriver::GameDriver(Vec2 screenSize, std::uint64_t seed) : screenSize(screenSize), seed(seed) {
    Relaunch();
}

GameDriver::GameDriver(WithDeveloperTools, Vec2 screenSize, std::uint64_t seed)
    : screenSize(screenSize), seed(seed), developerTools(true) {
    Relaunch();
}

GameDriver::GameDriver(InAWindow) : windowed(true) {
    Relaunch();
}

FolderSet GameDriver::Quit() {
    // The old game is destroyed before a new one opens the same folders. On the first launch there
    // is none, and reset does nothing.
    game.reset();
    return {folder / "data", folder / "cache", readOnly.empty() ? Folders::Standard().readOnly : readOnly};
}

void GameDriver::Relaunch() {
    const FolderSet folders = Quit();
    EngineOptions options{.folders = folders,
                          .seed = seed,
                          .buildRunLong = developerTools ? ComposeDeveloperGame : ComposeGame};
    if (windowed) {
        game.emplace(Windowed{std::string(kWindowTitle)}, std::move(options));
    } else {
        game.emplace(Windowless{screenSize}, std::move(options));
    }
    // Without this, the first frame in a window would count the time since the previous run, or
    // since the clock's epoch, as its length.
    lastFrame = std::chrono::steady_clock::now();
    WaitFor("the language to load", [this] { return Service<Localizer>().IsReady(); });
    // The labels hear of it with the next flush.
    Frame();
}

void GameDriver::ReplaceServerTable(std::string_view name, std::string_view json) {
    namespace fs = std::filesystem;
    // A copy of the game's files made of links, but for the server's tables, which are files of its own.
    if (readOnly.empty()) {
        // The tree is built on the first call only, so tables replaced earlier stay replaced when
        // another one follows.
        const fs::path original = Folders::Standard().readOnly;
        readOnly = folder / "readonly";
        fs::create_directories(readOnly / "server");
        for (const fs::directory_entry& entry : fs::directory_iterator(original)) {
            if (entry.path().filename() != "server")
                fs::create_directory_symlink(entry.path(), readOnly / entry.path().filename());
        }
        for (const fs::directory_entry& entry : fs::directory_iterator(original / "server")) {
            const fs::path link = readOnly / "server" / entry.path().filename();
            if (entry.is_directory()) {
                fs::create_directory_symlink(entry.path(), link);
            } else {
                fs::copy_file(entry.path(), link);
            }
        }
    }
    const fs::path table = readOnly / "server" / fmt::format("{}.json", name);
    fs::remove(table);
    // The temporary stream closes at the end of the statement, so the table is fully written
    // before any relaunch reads it.
    std::ofstream(table) << json;
}

void GameDriver::Wait(double seconds) {
    // The condition never holds, so this runs to the limit in whole frames and may pass it by part
    // of one. Zero seconds steps no frame but still checks the texts.
    StepUntil([] { return false; }, seconds);
}

void GameDriver::WaitFor(std::string_view what, const std::function<bool()>& condition, double limitSeconds) {
    if (!StepUntil(condition, limitSeconds)) Fail("Waited in vain for {}.", what);
}

void GameDriver::StayAway(Duration away) {
    Engine& engine = game->GetEngine();
    engine.SetPaused(true);
    // A frame runs while paused, so the clock jumps between a paused frame and a resumed one.
    Frame();
    Clock::ShiftUtc(away);
    engine.SetPaused(false);
    Frame();
}

void GameDriver::Resize(Vec2 newScreenSize) {
    const ScreenMetrics before = Screen::Metrics();
    Screen::SetMetrics({newScreenSize, before.density, before.dotsPerInch});
    // Kept so that a later windowless Relaunch opens at the new size.
    screenSize = newScreenSize;
    game->Step(0);
}

bool GameDriver::WaitUntil(const std::function<bool()>& condition, double limitSeconds) {
    return StepUntil(condition, limitSeconds);
}

void GameDriver::Tap(std::string_view control) {
    pointer.Tap(TapPoint(control));
    CheckTexts();
}

Vec2 GameDriver::TapPoint(std::string_view control) {
    // One that is still moving in could slip from under the finger.
    std::optional<Vec2> lastSeenAt;
    const auto isReady = [&] {
        if (ObstacleTo(control)) return false;
        const Vec2 at = ScreenCenterOf(Find(control));
        // Two sightings less than one unit apart are needed, so at least one frame passes before a
        // tap. Centres at y 200, 190 and 189.5 pass on the third look, and that last point is
        // returned.
        const auto before = std::exchange(lastSeenAt, at);
        return before && glm::distance(*before, at) < 1;
    };
    if (!StepUntil(isReady, kPatienceSeconds)) {
        Fail("\"{}\" cannot be tapped: {}.", control, ObstacleTo(control).value_or("it never holds still"));
    }
    return *lastSeenAt;
}

void GameDriver::Type(std::string text) {
    if (!Input::WantsText()) Fail("No field is being edited.");
    Input::Push(TextEvent{std::move(text)});
    Frame();
}

bool GameDriver::IsShown(std::string_view name) {
    const Node* node = Scenes().FindNode(name);
    return node && DrawStateOf(*node).alpha > 0;
}

Node& GameDriver::Find(std::string_view name) {
    Node* node = Scenes().FindNode(name);
    if (!node) Fail("No \"{}\" is shown.", name);
    return *node;
}

std::string GameDriver::TextOf(std::string_view name) {
    const Label* label = Find(name).GetInChildren<Label>();
    if (!label) Fail("\"{}\" has no text.", name);
    return label->Text();
}

void GameDriver::Screenshot(const std::filesystem::path& path) {
    CheckTexts();
    game->Screenshot(path);
}

Node& GameDriver::Show(std::string name, const std::function<void(Kit&)>& build) {
    constexpr Sorting kInFront{SortingLayer::UI, 1};
    Node& stage = Scenes().Active().Root().AddChild("Stage");
    stage.Add<Canvas>(kInFront);

    return stage.AddChild(std::move(name), [&build](Node& node) {
        // The node fills the stage before the builder adds its content.
        UiRect::Of(node).Stretch();
        Kit::Builder(build)(node);
    });
}

SceneManager& GameDriver::Scenes() {
    return game->GetEngine().Scenes();
}

std::optional<std::string> GameDriver::ObstacleTo(std::string_view control) {
    // This comes first because Find throws for a missing node, while here a reason is wanted.
    if (!IsShown(control)) return "it is not shown";

    const Node& node = Find(control);
    const Vec2 at = ScreenCenterOf(node);
    if (!Rect{{}, Screen::Size()}.Contains(at)) return "it is off the screen";
    // The target must be the named node itself; a tap taken by its parent or child counts as an
    // obstacle.
    if (TapTargetAt(at) == &node) return std::nullopt;

    const Graphic* hit = GraphicAt(at);
    if (!hit || hit->GetNode().IsWithin(node)) return "it takes no taps";
    return fmt::format("the tap would land on {}", hit->GetNode().Path());
}

void GameDriver::Frame() {
    if (!windowed) return game->Step();

    using namespace std::chrono;
    constexpr auto kInterval = duration_cast<steady_clock::duration>(duration<double>(1.0 / 60));
    const auto now = steady_clock::now();
    game->Step(duration<double>(now - std::exchange(lastFrame, now)).count());
    // Paces from the start of the frame: after 5 ms of work it sleeps about 11.7 ms, after 30 ms
    // not at all.
    std::this_thread::sleep_until(std::max(now + kInterval, steady_clock::now()));
}

bool GameDriver::StepUntil(const std::function<bool()>& condition, double limitSeconds) {
    const double end = Clock::RealTime() + limitSeconds;
    // Asked before any frame, so a condition that already holds costs no time. It may step frames
    // itself, as the limit is read from the clock and not counted in frames.
    bool holds = condition();
    while (!holds && Clock::RealTime() < end) {
        Frame();
        holds = condition();
    }

    // Runs after a timeout too, so a visible key is reported ahead of the caller's own failure.
    CheckTexts();
    return holds;
}

void GameDriver::CheckTexts() {
    for (const Label* label : Scenes().FindAll<Label>()) {
        // A player may write what they like, and their texts have no markup.
        if (!label->format.markup || !HoldsKey(label->Text())) continue;
        Fail("{} shows the key in \"{}\": add it to the texts.", label->GetNode().Path(), label->Text());
    }
}

} // namespace varelon
