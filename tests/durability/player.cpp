// Plays the real game without a window on a data folder that outlives it, for a test that kills it.
//
//     varelon-durability-player DATA_DIR SEED ROUNDS
//
// It answers the welcome on a first launch, goes on to the map, and then wins levels, buys boosters and
// starts levels through the game's own handlers, in an order that the seed draws. Each line on its standard
// output is written before the next step is taken:
//
//     MAP scene                  start-up has handed over to the map or a level
//     START {state}              the player's records as this launch found them
//     SENT {call}                a call to the backend is under way
//     ACKED {state}              the backend answered it; the records as they are now
//     FAILED {call} why          the backend refused it, or could not keep it
//
// With all rounds played it quits as a player would, and exits with 0.
#include "backend/api/api_handlers.h"
#include "backend/caches/record_handlers.h"
#include "board/level/puzzle_board.h"
#include "content/bundles/data_bundle.h"
#include "content/localization/localizer.h"
#include "flow/loading/scene_loader.h"
#include "platform/application/application.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/folders.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/json/json.h"
#include "platform/render/drawing/draw_state.h"
#include "platform/widgets/pointer/hit_test.h"
#include "scenes/board/board_scene.h"
#include "scenes/composition.h"
#include "support/test_pointer.h"

#include <fmt/format.h>

#include <cstdio>
#include <cstdlib>
#include <random>

namespace varelon {
namespace {

constexpr double kPatience = 60;

/// The store's entries that this player buys, and the levels that it wins.
constexpr const char* kStoreEntries[] = {"mallet3", "bomb3", "crossblast3"};
constexpr const char* kWorlds[] = {"Orchard", "Harbour", "Peak"};

void Say(std::string_view line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

class Player {
public:
    Player(const std::filesystem::path& data, std::uint64_t seed)
        : chance(seed),
          game(Windowless{{540, 960}},
               EngineOptions{.folders = {data, data / "cache", Folders::Standard().readOnly},
                             .seed = seed,
                             .buildRunLong = ComposeGame}) {}

    void ReachTheMap() {
        StepUntil("the language", [this] { return Service<Localizer>().IsReady(); });
        const auto handedOver = [] {
            const std::string& scene = SceneManager::Current().Active().Name();
            return scene == SceneLoader::kMenuScene || scene == kBoardScene;
        };
        // Whatever start-up asks, in whatever order: a first launch asks all, and a launch after one that
        // could not save its answers asks them again.
        for (int frame = 0; !handedOver(); ++frame) {
            if (frame > kPatience * 60) StepUntil("the map", [] { return false; });
            if (Shown("Welcome/Start")) {
                Tap("Welcome/Start");
            } else if (Shown("AgeQuestion/Continue")) {
                if (Tap("Digit3") && Tap("Digit4")) Tap("AgeQuestion/Continue");
            } else if (Shown("PrivacyChoice/Confirm")) {
                Tap("PrivacyChoice/Confirm");
            } else if (Shown("Returning/Play")) {
                Tap("Returning/Play");
            }
            game.Step();
        }
        Say(fmt::format("MAP {}", SceneManager::Current().Active().Name()));

        StepUntil("the player's records", [this] {
            return Service<IPlayerHandler>().IsLoggedIn() &&
                   Service<IWalletHandler>().GetData() != Wallet{} &&
                   Service<IBackpackHandler>().GetData().items.has_value();
        });
        Frames(30);
        Say(fmt::format("START {}", State().ToString()));
    }

    void PlayRound() {
        switch (std::uniform_int_distribution(0, 2)(chance)) {
        case 0: {
            const std::string level =
                fmt::format("{}{}", kWorlds[std::uniform_int_distribution(0, 2)(chance)],
                            std::uniform_int_distribution(1, 15)(chance));
            // Within what every level can score; its board takes a heart first, as the game's does.
            const std::int64_t score = std::uniform_int_distribution<std::int64_t>(100, 30000)(chance);
            Call(Json::Object{{"heart", "take"}}, Service<IAPIHandler>().ConsumeHeart());
            Call(Json::Object{{"win", level}, {"score", score}},
                 Service<IAPIHandler>().ReportLevelScore(LevelGuid(level), score, false));
            break;
        }
        case 1: {
            const std::string entry = kStoreEntries[std::uniform_int_distribution<std::size_t>(0, 2)(chance)];
            Call(Json::Object{{"buy", entry}}, Service<IAPIHandler>().BuyWithCurrency(entry));
            break;
        }
        default:
            Call(Json::Object{{"heart", "take"}}, Service<IAPIHandler>().ConsumeHeart());
            Call(Json::Object{{"heart", "give back"}}, Service<IAPIHandler>().RestoreHeart());
        }
        Frames(std::uniform_int_distribution(1, 90)(chance));
    }

    void Quit() {
        game.GetEngine().RequestQuit();
        game.Step();
    }

private:
    template <class T>
    T& Service() {
        return SceneManager::Current().Active().Services().Resolve<T>();
    }

    static std::string LevelGuid(const std::string& name) {
        const auto level =
            DataBundle::OpenPacked()->Load<PuzzleBoard>(DataBundle::AssetPath("PuzzleBoard", name));
        if (!level) throw std::runtime_error(fmt::format("There is no level {}.", name));
        return level->ObjectID();
    }

    /// What the player owns and has won, as the game's own copies of the records hold it.
    Json State() {
        Json stars = Json::Object();
        const MapProgress map = Service<IMapHandler>().GetData();
        if (map.levels) {
            for (const auto& [level, status] : *map.levels)
                stars.Set(level, status.stars);
        }
        Json items = Json::Object();
        for (const InventoryItem& item :
             Service<IBackpackHandler>().GetData().items.value_or(std::vector<InventoryItem>{}))
            items.Set(item.id, item.count);
        return Json::Object{
            {"stars", stars}, {"gems", Service<IWalletHandler>().GetData().basicCurrency}, {"items", items}};
    }

    template <class T>
    void Call(const Json& call, Task<T> reply) {
        Say(fmt::format("SENT {}", call.ToString()));
        StepUntil("the backend's answer", [&] { return reply.IsDone(); });
        if (!reply.Succeeded()) {
            std::string why = "cancelled";
            try {
                reply.Result();
            } catch (const std::exception& failure) {
                why = failure.what();
            }
            Say(fmt::format("FAILED {} {}", call.ToString(), why));
            return;
        }
        // The records' changes reach the bus with the answer, and the copies at the next flush.
        Frames(2);
        Say(fmt::format("ACKED {}", State().ToString()));
    }

    bool Shown(std::string_view name) {
        const Node* node = SceneManager::Current().FindNode(name);
        return node && DrawStateOf(*node).alpha > 0;
    }

    /// Taps it once it is in view, holds still and nothing covers it; false if that does not come within a
    /// second, as when a panel fades out under a loading cover.
    bool Tap(std::string_view control) {
        std::optional<Vec2> lastAt;
        const auto ready = [&] {
            if (!Shown(control)) return false;
            Node& node = *SceneManager::Current().FindNode(control);
            const Vec2 at = ScreenCenterOf(node);
            const auto before = std::exchange(lastAt, at);
            return TapTargetAt(at) == &node && before && glm::distance(*before, at) < 1;
        };
        for (int frame = 0; !ready(); ++frame) {
            if (frame > 60) return false;
            game.Step();
        }
        pointer.Tap(*lastAt);
        return true;
    }

    void Frames(int count) {
        for (int frame = 0; frame < count; ++frame)
            game.Step();
    }

    template <class Condition>
    void StepUntil(std::string_view what, Condition condition) {
        for (int frame = 0; !condition(); ++frame) {
            if (frame > kPatience * 60) {
                // The screen it stood on, for whoever looks into it.
                if (const char* shot = std::getenv("VARELON_PLAYER_SCREENSHOT")) game.Screenshot(shot);
                throw std::runtime_error(fmt::format("Waited in vain for {}.", what));
            }
            game.Step();
        }
    }

    std::mt19937_64 chance;
    Application game;
    TestPointer pointer;
};

} // namespace
} // namespace varelon

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fputs("Usage: varelon-durability-player DATA_DIR SEED ROUNDS\n", stderr);
        return 2;
    }
    try {
        varelon::Player player(argv[1], std::stoull(argv[2]));
        player.ReachTheMap();
        for (int round = std::stoi(argv[3]); round > 0; --round)
            player.PlayRound();
        player.Quit();
        return 0;
    } catch (const std::exception& failure) {
        varelon::Say(fmt::format("ERROR {}", failure.what()));
        return 1;
    }
}
