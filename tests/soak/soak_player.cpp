/*
 * Plays one seeded random session of the game in this process and returns the first fault, if
 * there is one. PlaySoak builds a SoakRun, whose loop draws a weighted action, performs it through
 * the game driver, waits a moment and then checks that the game still answers. Actions go through
 * Step, which notes where the run is before it acts and reads the error log afterwards. The
 * choices come from one generator, so adding, removing or reordering a draw changes what a seed
 * plays from there on. The place of the run is also kept in a global, where the sanitizer's death
 * callback can find it.
 */
#include "soak/soak_player.h"

#include "backend/auth/player_account.h"
#include "backend/caches/record_handlers.h"
#include "board/goals/puzzle_goal_keeper.h"
#include "board/grid/puzzle_grid.h"
#include "platform/ad_networks/house_ad_network.h"
#include "platform/engine/clock.h"
#include "platform/engine/folders.h"
#include "platform/engine/input/input.h"
#include "platform/engine/input/screen.h"
#include "platform/engine/node.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/bytes.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "platform/library/json/json.h"
#include "platform/render/camera.h"
#include "platform/widgets/controls/selectable.h"
#include "platform/widgets/graphics/graphic.h"
#include "platform/widgets/pointer/hit_test.h"
#include "server/service.h"
#include "support/game/board_player.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <fmt/format.h>
#include <sqlite3.h>

#include <array>
#include <cstdio>
#include <random>
#include <set>

#if defined(__has_include) && __has_include(<sanitizer/common_interface_defs.h>)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#define VARELON_SANITIZED 1
#endif

namespace varelon {
namespace {

using namespace std::chrono_literals;

/// Where the run is, for the report of a crash, which leaves no time for anything but a line.
struct Whereabouts {
    std::uint64_t seed = 0;
    int step = 0;
    // A fixed buffer, so that reporting a crash needs no string of the run, which may be damaged
    // by then. Step keeps at least its last byte zero.
    std::array<char, 160> action{};
};

// Global because the death callback takes no arguments. It describes one run, so a process can
// play one at a time.
Whereabouts whereabouts;

// Registered by PlaySoak when the sanitizer headers are found; otherwise nothing refers to it,
// hence the attribute.
[[maybe_unused]] void SayWhereOnDeath() {
    std::fprintf(stderr,
                 "\nThe soak run died at seed %llu, step %d (after: %s). Repeat it with: make soak SEED=%llu "
                 "STEPS=%d\n",
                 static_cast<unsigned long long>(whereabouts.seed), whereabouts.step,
                 whereabouts.action.data(), static_cast<unsigned long long>(whereabouts.seed),
                 whereabouts.step);
}

/// Another writer holds the backend's store, so that every call of the game that writes fails.
class StoreHold {
public:
    StoreHold() {
        const auto path = Folders::Data() / "backend" / "backend.sqlite";
        if (sqlite3_open(path.c_str(), &database) != SQLITE_OK)
            throw std::runtime_error(fmt::format("The store cannot be held: {}", sqlite3_errmsg(database)));
        // EXCLUSIVE takes the lock here and now, where a plain BEGIN would wait for the first
        // statement that needs it. The open transaction is what keeps other writers out.
        sqlite3_exec(database, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr);
    }
    // A copy would end the transaction and close the same connection a second time.
    StoreHold(const StoreHold&) = delete;
    StoreHold& operator=(const StoreHold&) = delete;
    ~StoreHold() {
        // Nothing was written, so the rollback merely gives up the lock, and the store is as the
        // game left it.
        sqlite3_exec(database, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(database);
    }

private:
    sqlite3* database = nullptr;
};

/// The window's shapes: 9:16, 9:20, 3:4 and 16:9.
constexpr std::array<Vec2, 4> kShapes = {Vec2{540, 960}, Vec2{432, 960}, Vec2{720, 960}, Vec2{960, 540}};

/// The levels that an advanced player has won; the map's last ones are left to play.
constexpr std::array<std::string_view, 7> kWonLevels = {"Orchard0", "Orchard1", "Orchard2", "Orchard3",
                                                        "Orchard4", "Orchard5", "Orchard6"};

/// The backend's answer to what a careless player asks of it: a friend code that nobody has, a purchase
/// beyond the wallet, the reward of a video left for a day. The game tells the player, and logs the answer,
/// and then its message once more on the way out of the call: that message is returned.
std::optional<std::string> RefusalIn(std::string_view error) {
    // The arrow and its space belong to the prefix, so that what remains is the bare message:
    // "[APIService] not-found -> No such player" gives "No such player". An error with another
    // status matches none of these and goes on to be judged a fault.
    constexpr std::array<std::string_view, 4> kRefusals = {
        "[APIService] failed-precondition -> ", "[APIService] not-found -> ",
        "[APIService] invalid-argument -> ", "[APIService] deadline-exceeded -> "};
    for (const std::string_view refusal : kRefusals) {
        if (error.starts_with(refusal)) return std::string(error.substr(refusal.size()));
    }
    return std::nullopt;
}

// One session, from launch to quitting. The board player and the store's hold are declared after
// the game, so they are destroyed before it, even when an exception cuts the run short.
class SoakRun {
public:
    // The unsigned product wraps, and as its factor is odd, different seeds still give different
    // generator states to start from. The game itself receives the plain seed and opens in the
    // first shape, 540 by 960.
    explicit SoakRun(const SoakOptions& options)
        : options(options), chance(options.seed * 0x9E3779B97F4A7C15ULL + 1), game(kShapes[0], options.seed) {
        Watch();
    }

    // Setting the stage is step 0 and the random steps count from 1. A fault from the stage is
    // kept and returned after the first step's action. Exceptions from the game become faults too,
    // under the step and action that were noted before the action ran.
    std::optional<SoakFault> Play() {
        try {
            Step("setting the stage", [this] {
                if (StartOf(options.seed) == SoakStart::Advanced) BecomeAdvanced();
            });
            for (step = 1; step <= options.steps; ++step) {
                whereabouts.step = step;
                if (options.beforeEachStep) options.beforeEachStep(game, step);
                TakeAStep();
                if (fault) return fault;
            }
            Step("quitting", [this] {
                // The store is let go first, so that what the game writes while quitting finds it
                // free, and the player goes before the game that it was made from.
                hold.reset();
                player.reset();
                game.Quit();
            });
        } catch (const std::exception& failure) {
            Fail(failure.what());
        }
        return fault;
    }

private:
    /// A player who has won most of the map already, set up in the backend as its own functions would.
    void BecomeAdvanced() {
        OpenTheMap(game);
        // The scores below are reported under this id, so that they count for the player of the
        // running game.
        const std::string uid = game.Service<PlayerAccount>().uid();
        auto& backend = game.Service<server::Service>();
        for (const std::string_view level : kWonLevels) {
            // Scores lie between 5000 and 24999, as Next leaves out its upper end.
            backend.CallInternal("Levels-ReportScore",
                                 Json::Object{{"id", LevelGuid(level)}, {"score", 5000 + Next(0, 20000)}},
                                 uid);
        }
        auto& backpack = game.Service<IBackpackHandler>();
        // The backpack knows an item by the MD5 of its name in hex. Each of the three is given 1
        // to 8 times.
        for (const std::string_view item : {"BonusItem/Mallet", "BonusItem/Bomb", "BonusItem/CrossBlast"})
            backpack.AddItem(ToHex(Md5(AsBytes(item))), static_cast<std::uint64_t>(Next(1, 9)));
        game.Wait(2);
        // The scores went straight to the backend and not through a played level, so the run goes
        // on from a fresh launch.
        Relaunch();
    }

    // ---- A step

    template <class Action>
    void Step(std::string said, Action&& action) {
        // The text is cut to 159 bytes for the buffer of 160. The buffer is cleared before the
        // copy, so a short text leaves nothing of a longer one behind it and the last byte stays
        // zero.
        said.resize(std::min(said.size(), whereabouts.action.size() - 1));
        std::ranges::fill(whereabouts.action, '\0');
        std::ranges::copy(said, whereabouts.action.begin());
        whereabouts.step = step;
        if (options.verbose) std::fprintf(stderr, "[soak %llu] %d %s\n", SeedNumber(), step, said.c_str());
        if (options.onEachStep) options.onEachStep(step, said);
        // Moved only now, as the lines above still read it, and before the action, so that a fault
        // or an exception inside it names this action and not the one before.
        lastAction = std::move(said);
        action();
        // Reads what the action logged. After an exception this is passed over, and Play reports
        // the exception instead.
        TakeTheLog();
    }

    void TakeAStep() {
        // The weights of what a careless player does next.
        enum Kind {
            kControl,
            kBoardDrag,
            kBoardTap,
            kAnywhere,
            kDragAnywhere,
            kAway,
            kResize,
            kClock,
            kOutage,
            kAds,
            kRelaunch,
            kTwice,
            kCutShort,
            kType,
            kIdle,
            kKinds
        };
        // In the order of Kind. They add up to 100, so each is a percentage: a control is tapped
        // in 36 steps of 100, and the store is held in 1. A new kind needs its weight at the same
        // place, since a weight left out at the end counts as zero.
        constexpr std::array<int, kKinds> kWeights = {36, 20, 4, 7, 4, 3, 3, 2, 1, 3, 1, 4, 3, 3, 6};
        std::discrete_distribution<int> pick(kWeights.begin(), kWeights.end());

        switch (pick(chance)) {
        case kControl:
            TapAControl();
            break;
        case kBoardDrag:
            DragOnTheBoard();
            break;
        case kBoardTap:
            TapTheBoard();
            break;
        case kAnywhere: {
            const Vec2 at = Anywhere();
            Step(fmt::format("tap at ({:.0f}, {:.0f})", at.x, at.y), [&] { game.pointer.Tap(at); });
            break;
        }
        case kDragAnywhere: {
            const Vec2 from = Anywhere();
            const Vec2 to = Anywhere();
            const bool flick = Next(0, 2) == 0;
            Step(fmt::format("{} from ({:.0f}, {:.0f}) to ({:.0f}, {:.0f})", flick ? "flick" : "drag", from.x,
                             from.y, to.x, to.y),
                 [&] { flick ? game.pointer.Flick(from, to) : game.pointer.Drag(from, to); });
            break;
        }
        case kAway: {
            constexpr std::array<Duration, 5> kAways = {std::chrono::seconds(3), std::chrono::minutes(20),
                                                        std::chrono::hours(3), std::chrono::hours(26),
                                                        std::chrono::hours(24 * 9)};
            // The upper end is left out, so the array's size can be passed as it is: five entries
            // give 0 to 4.
            const Duration away = kAways.at(static_cast<std::size_t>(Next(0, kAways.size())));
            Step(fmt::format("minimise for {} s",
                             std::chrono::duration_cast<std::chrono::seconds>(away).count()),
                 [&] { game.StayAway(away); });
            break;
        }
        case kResize: {
            const Vec2 shape = kShapes.at(static_cast<std::size_t>(Next(0, kShapes.size())));
            Step(fmt::format("resize to {:.0f}x{:.0f}", shape.x, shape.y), [&] {
                // Only the size changes; the density is carried over. The short wait lets frames
                // run in the new shape before anything is looked up on the screen.
                const ScreenMetrics now = Screen::Metrics();
                Screen::SetMetrics({shape, now.density, now.dotsPerInch});
                game.Wait(0.1);
            });
            break;
        }
        case kClock: {
            // One shift in three goes back, by 1 to 29 minutes; the others go forward, by 1 to 49
            // hours.
            const bool back = Next(0, 3) == 0;
            const Duration shift = back ? Duration(-std::chrono::minutes(Next(1, 30)))
                                        : Duration(std::chrono::hours(Next(1, 50)));
            Step(fmt::format("move the clock by {} min",
                             std::chrono::duration_cast<std::chrono::minutes>(shift).count()),
                 [&] { Clock::ShiftUtc(shift); });
            break;
        }
        case kOutage:
            // A second hold would wait on the first one's lock, so the step goes on to its pause
            // instead.
            if (hold) break;
            // Counted in steps: each write that the game tries meanwhile waits for the store in real time.
            outageSteps = Next(1, 4);
            Step(fmt::format("hold the backend's store for {} steps", outageSteps), [&] { hold.emplace(); });
            break;
        case kAds: {
            constexpr std::array<const char*, 3> kFormats = {"banner", "interstitial", "video"};
            constexpr std::array<const char*, 4> kFills = {"fill", "no fill", "load error", "show error"};
            const int format = Next(0, 3);
            const int fill = Next(0, 4);
            Step(fmt::format("the {} ads answer {}", kFormats.at(format), kFills.at(fill)), [&] {
                // The drawn indices are cast to the enums, so the two name lists above must keep
                // the enums' order for the report to be true.
                game.Service<HouseAdNetwork>().SetFill(static_cast<AdFormat>(format),
                                                       static_cast<HouseAdFill>(fill));
            });
            break;
        }
        case kRelaunch:
            Step("quit and launch again", [this] { Relaunch(); });
            break;
        case kTwice:
            TapAControlTwice();
            break;
        case kCutShort:
            CutADragShort();
            break;
        case kType:
            TypeSomething();
            break;
        default:
            break;
        }
        // A fault ends the step here, before the pause and the checks.
        if (fault) return;

        const double pause = std::uniform_real_distribution<double>(0.05, 1.5)(chance);
        Step(fmt::format("wait {:.2f} s", pause), [&] { game.Wait(pause); });
        // Before the check for a dead end, which is put off for as long as the store is held.
        EndOutageWhenDue();
        LookForADeadEnd();
    }

    void TapAControl() {
        const std::vector<Node*> controls = Controls();
        // With nothing to tap, the step is no more than its pause. Next must not be called with an
        // empty range either.
        if (controls.empty()) return;
        Node& control = *controls.at(static_cast<std::size_t>(Next(0, static_cast<int>(controls.size()))));
        // Anywhere on it, not only its middle.
        const Vec2 at = ScreenCenterOf(control);
        Step(fmt::format("tap {}", control.Path()), [&] { game.pointer.Tap(at); });
    }

    /// As an impatient player does, in two frames that follow one another.
    void TapAControlTwice() {
        const std::vector<Node*> controls = Controls();
        if (controls.empty()) return;
        Node& control = *controls.at(static_cast<std::size_t>(Next(0, static_cast<int>(controls.size()))));
        // Worked out once, before the first tap: the second one lands on the same spot even if the
        // first has moved, covered or destroyed the control.
        const Vec2 at = ScreenCenterOf(control);
        Step(fmt::format("tap {} twice", control.Path()), [&] {
            game.pointer.Tap(at);
            game.pointer.Tap(at);
        });
    }

    /// A finger on the board or on a control that another finger, the window or a second launch interrupts.
    void CutADragShort() {
        // Starts on a random cell when a board is loaded, else anywhere on the screen, and moves
        // up to 60 pixels along each axis before the interruption.
        const PuzzleGrid* grid = game.TryService<PuzzleGrid>();
        const bool onTheBoard = grid && grid->HasPuzzleBoardData();
        const Vec2 from =
            onTheBoard ? ScreenOfCell({Next(0, grid->GridWidth()), Next(0, grid->GridHeight())}) : Anywhere();
        const Vec2 to = from + Vec2(static_cast<float>(Next(-60, 61)), static_cast<float>(Next(-60, 61)));
        constexpr std::array<const char*, 4> kHow = {"the touch is lost", "the window is minimised",
                                                     "a second finger taps a control", "the game is quit"};
        const int how = Next(0, 4);
        Step(fmt::format("drag from ({:.0f}, {:.0f}) until {}", from.x, from.y, kHow.at(how)), [&] {
            game.pointer.Down(from);
            game.pointer.MoveTo(to, 3);
            switch (how) {
            case 0:
                game.pointer.Cancel();
                // A cancelled touch is over and a relaunch starts the game anew, so these two ways
                // return without lifting the finger. The other two break out of the switch and
                // reach the Up below.
                return;
            case 1:
                game.StayAway(std::chrono::seconds(Next(1, 600)));
                break;
            case 2:
                // Looked up in the middle of the drag, since what can be tapped may differ from
                // what it was before the finger went down.
                if (const auto controls = Controls(); !controls.empty()) {
                    TestPointer(1).Tap(ScreenCenterOf(*controls.front()));
                }
                break;
            default:
                Relaunch();
                return;
            }
            game.pointer.Up();
        });
    }

    /// Whatever a careless hand types into a field that is being edited, and Enter now and then.
    void TypeSomething() {
        if (!Input::WantsText()) return;
        // A plain letter, letters outside ASCII, quotes, format marks, blanks, a long row of
        // digits and a path. They reach fmt as arguments and not as the format, so the braces are
        // printed as they are.
        constexpr std::array<std::string_view, 7> kTexts = {
            "a",
            "Zoë 🍓",
            "' OR 1=1; --",
            "%s%n{}{0}$name",
            "  ",
            "0123456789012345678901234567890123456789012345678901234567890123456789",
            "../../etc/passwd"};
        const std::string text(kTexts.at(static_cast<std::size_t>(Next(0, kTexts.size()))));
        const bool enter = Next(0, 3) == 0;
        Step(fmt::format("type \"{}\"{}", text, enter ? " and Enter" : ""), [&] {
            game.Type(text);
            if (enter) {
                Input::Push(KeyEvent{Key::Enter});
                game.Wait(0.05);
            }
        });
    }

    void DragOnTheBoard() {
        const PuzzleGrid* grid = game.TryService<PuzzleGrid>();
        if (!grid || !grid->HasPuzzleBoardData()) return;
        // Mostly a move that the board offers, else a swap with a neighbour, now and then far off the mark.
        Int2 from{Next(0, grid->GridWidth()), Next(0, grid->GridHeight())};
        Int2 to = from;
        // Of ten values, 0 to 4 take a move that the board offers, 5 to 8 a neighbour and 9 any
        // target. With no move on offer, 0 to 4 fall through to the neighbour as well.
        const int kind = Next(0, 10);
        if (kind < 5 && player && !player->Moves().empty()) {
            const auto& moves = player->Moves();
            const MatchHint& move =
                moves.at(static_cast<std::size_t>(Next(0, static_cast<int>(moves.size()))));
            from = move.swapDestination;
            to = move.swapTarget;
        } else if (kind < 9) {
            constexpr std::array<Int2, 4> kNeighbours = {Int2{1, 0}, Int2{-1, 0}, Int2{0, 1}, Int2{0, -1}};
            // May lie off the board: from column 0, a step to the left leads to column -1.
            to = from + kNeighbours.at(static_cast<std::size_t>(Next(0, 4)));
        } else {
            // Reaches two cells past each edge: on a board 8 wide, columns -2 to 9.
            to = {Next(-2, grid->GridWidth() + 2), Next(-2, grid->GridHeight() + 2)};
        }
        Step(fmt::format("drag the board from ({}, {}) to ({}, {})", from.x, from.y, to.x, to.y),
             [&] { game.pointer.Drag(ScreenOfCell(from), ScreenOfCell(to)); });
    }

    void TapTheBoard() {
        const PuzzleGrid* grid = game.TryService<PuzzleGrid>();
        if (!grid || !grid->HasPuzzleBoardData()) return;
        const Int2 cell{Next(0, grid->GridWidth()), Next(0, grid->GridHeight())};
        Step(fmt::format("tap the board at ({}, {})", cell.x, cell.y),
             [&] { game.pointer.Tap(ScreenOfCell(cell)); });
    }

    // The store is let go before the game starts again, and the player is dropped before the game
    // that it was made from and made anew by Watch.
    void Relaunch() {
        hold.reset();
        player.reset();
        game.Relaunch();
        Watch();
    }

    // Needed after each launch. Both timers start from now, so that the time spent launching does
    // not count towards a dead end or a locked board.
    void Watch() {
        player.emplace(game);
        lastAnswer = boardFreeSince = Clock::RealTime();
    }

    void EndOutageWhenDue() {
        // Called at the end of each step, the one that began the outage included. A count of 3
        // drops to 2 in that step, to 1 in the next and to 0 in the one after, where the store is
        // let go; a count of 1 ends in the step where it began.
        if (!hold || --outageSteps > 0) return;
        Step("let go of the backend's store", [this] {
            hold.reset();
            // Set inside the action, because Step reads the log right after it, and errors left
            // over from the outage must already fall within the time of grace.
            outageEnded = Clock::RealTime();
        });
    }

    // ---- Faults

    void TakeTheLog() {
        for (const std::string& error : game.log.TakeErrors()) {
            // What the backend could not do while its store was held, and shortly after, is the player's to
            // retry; the game says so.
            if (hold || Clock::RealTime() < outageEnded + kOutageEcho) continue;
            if (auto refusal = RefusalIn(error)) {
                // Kept for the rest of the run, so that the same message logged again without the
                // prefix, or behind some other text, is recognised by its ending below.
                refusals.insert(std::move(*refusal));
                continue;
            }
            if (std::ranges::any_of(refusals, [&](const std::string& said) { return error.ends_with(said); }))
                continue;
            Fail("an unexpected error in the log: " + error);
            // The first fault is the one reported, so the errors after it are not looked at.
            return;
        }
    }

    /// Nothing in view takes a tap and the board takes no move, for too long.
    void LookForADeadEnd() {
        const std::vector<Node*> controls = Controls();
        const bool answers = !controls.empty() || (player && player->IsPlayersTurn());
        const double now = Clock::RealTime();
        // Comes before the early return below, because a screen whose buttons answer can still
        // have a board that is stuck.
        LookForALockedBoard(controls, now);
        if (answers || hold) {
            // An answer, or a held store, starts the count anew, so the limit applies to one
            // unbroken stretch of silence.
            lastAnswer = now;
            return;
        }
        if (now - lastAnswer < kDeadEndSeconds) return;

        std::string shown;
        // Names every control in the scene with what keeps a tap from it, so that the report
        // explains the dead end without a replay.
        for (const Selectable* control : SceneManager::Current().FindAll<Selectable>())
            shown += fmt::format("\n  {} ({})", control->GetNode().Path(), Obstacle(control->GetNode()));
        const std::string board = player ? player->WhyNotTheTurn().value_or("it takes a move") : "none";
        Fail(fmt::format("a dead end: for {:.0f} s nothing in view took a tap and the board took no move "
                         "(board: {}); the controls:{}",
                         now - lastAnswer, board, shown.empty() ? " none" : shown));
    }

    /// A level in play whose board refuses every move for too long, while nothing covers its heads-up
    /// display.
    void LookForALockedBoard(const std::vector<Node*>& controls, double now) {
        const auto* keeper = game.TryService<PuzzleGoalKeeper>();
        const bool inPlay =
            keeper && keeper->LevelState() == PuzzleGoalKeeper::PuzzleGoalState::WaitingForMove;
        // Controls leaves out what is covered, so finding the pause button there shows that no
        // dialog lies over it.
        const bool pauseInView = std::ranges::any_of(
            controls, [](const Node* control) { return control->Path().ends_with("BottomBar/Pause"); });
        // If any one of these fails to hold, the count starts again. A fault thus needs the level
        // in play, the pause button in reach, the store free and the board refusing moves, at each
        // look over the whole time.
        if (!inPlay || !pauseInView || hold || (player && player->IsPlayersTurn())) {
            boardFreeSince = now;
            return;
        }
        if (now - boardFreeSince < kDeadEndSeconds) return;
        Fail(fmt::format(
            "a locked board: for {:.0f} s the level was in play with nothing over it, and its board "
            "took no move ({})",
            now - boardFreeSince, player ? player->WhyNotTheTurn().value_or("?") : "?"));
    }

    void Fail(std::string what) {
        // The first fault stays, as later ones may merely follow from it.
        if (fault) return;
        fault = SoakFault{.seed = options.seed, .step = step, .action = lastAction, .what = std::move(what)};
    }

    // ---- Looking

    /// What takes a tap now, at its middle.
    static std::vector<Node*> Controls() {
        // Collected afresh for each use, since the nodes may be gone once the game has run another
        // frame.
        std::vector<Node*> found;
        for (Selectable* control : SceneManager::Current().FindAll<Selectable>()) {
            if (!Obstacle(control->GetNode()).empty() || !control->IsInteractable()) continue;
            found.push_back(&control->GetNode());
        }
        return found;
    }

    // An empty answer means that a tap at the node's middle reaches it; otherwise the text says
    // why not, for the report. If the topmost graphic there is the node's own or there is none,
    // nothing covers it and it simply takes no taps.
    static std::string Obstacle(const Node& node) {
        const Vec2 at = ScreenCenterOf(node);
        if (!Rect{{}, Screen::Size()}.Contains(at)) return "off the screen";
        if (TapTargetAt(at) == &node) return {};
        const Graphic* hit = GraphicAt(at);
        if (!hit || hit->GetNode().IsWithin(node)) return "takes no taps";
        return fmt::format("covered by {}", hit->GetNode().Path());
    }

    static Vec2 ScreenOfCell(Int2 cell) {
        // A cell is one world unit wide, and the half leads to its middle: cell (2, 3) is aimed at
        // through the world point (2.5, 3.5).
        return Camera::Main().WorldToScreen(Vec2(cell) + Vec2(0.5f));
    }

    Vec2 Anywhere() {
        const Vec2 size = Screen::Size();
        // Inside braces the two draws are made from left to right; as arguments of an ordinary
        // call their order would be up to the compiler, and a seed could play differently.
        return {std::uniform_real_distribution<float>(0, size.x)(chance),
                std::uniform_real_distribution<float>(0, size.y)(chance)};
    }

    // Draws from the first number up to but not including the second, so Next(0, 4) gives 0 to 3.
    // The range must not be empty. The count is a template parameter so that container sizes can
    // be passed without a cast.
    template <class Count>
    int Next(int from, Count to) {
        return std::uniform_int_distribution<int>(from, static_cast<int>(to) - 1)(chance);
    }

    unsigned long long SeedNumber() const {
        return static_cast<unsigned long long>(options.seed);
    }

    static constexpr double kOutageEcho = 30;

    SoakOptions options;
    // The generator's sequence is fixed by the standard, but that of the distributions is not: a
    // seed repeats its run with the same standard library.
    std::mt19937_64 chance;
    GameDriver game;
    std::optional<BoardPlayer> player;
    std::optional<StoreHold> hold;
    int outageSteps = 0;
    // Far in the past, so that no error is excused before a first outage has ended.
    double outageEnded = -1e9;
    double lastAnswer = 0;
    double boardFreeSince = 0;
    int step = 0;
    std::string lastAction = "launching";
    std::optional<SoakFault> fault;
    std::set<std::string> refusals;
};

} // namespace

// Seeds 2, 5, 8 and so on start advanced, the other two of each three as a new player, so
// consecutive seeds cover both. It depends on the seed alone, which lets a repeat start the same
// way.
SoakStart StartOf(std::uint64_t seed) {
    return seed % 3 == 2 ? SoakStart::Advanced : SoakStart::NewPlayer;
}

std::optional<SoakFault> PlaySoak(const SoakOptions& options) {
    // Filled in before the game launches, so that a crash during the launch already names the
    // right seed.
    whereabouts.seed = options.seed;
    whereabouts.step = 0;
#ifdef VARELON_SANITIZED
    __sanitizer_set_death_callback(SayWhereOnDeath);
#endif
    std::optional<SoakFault> fault;
    try {
        // The run is a temporary, destroyed at the end of this statement. The game is therefore
        // gone before the leak check below, which would otherwise look at a process still in use.
        fault = SoakRun(options).Play();
    } catch (const std::exception& failure) {
        // The launch itself failed.
        fault = SoakFault{.seed = options.seed, .step = 0, .action = "launching", .what = failure.what()};
    }
#ifdef VARELON_SANITIZED
    // Skipped after a fault, which is reported as it is. This form of the check prints its
    // findings and returns instead of ending the process, so the leak can be returned as a fault
    // with its seed.
    if (!fault && __lsan_do_recoverable_leak_check() != 0) {
        fault = SoakFault{.seed = options.seed,
                          .step = options.steps,
                          .action = "the end of the run",
                          .what = "a leak (above)"};
    }
#endif
    return fault;
}

// The repeat stops at the step of the fault. Since the number of steps does not enter into the
// random choices, seed 17 with STEPS=42 plays the same 42 steps as the longer run did.
std::string Describe(const SoakFault& fault) {
    return fmt::format("Seed {}, step {} ({}): {}\nRepeat it with: make soak SEED={} STEPS={}", fault.seed,
                       fault.step, fault.action, fault.what, fault.seed, fault.step);
}

} // namespace varelon
