#include "board/grid/puzzle_grid.h"
#include "content/art/puzzle_art_theme.h"
#include "content/assets/asset_loader.h"
#include "core/messages/message_center.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "scenes/board/board_scene.h"
#include "screenshots/kit_samples.h"
#include "support/game/game_driver.h"

#include <fmt/format.h>

namespace varelon {
namespace {

constexpr Vec2 kPortrait{720, 1280};
constexpr Vec2 kWide{1920, 1080};
constexpr Vec2 kSheet{1800, 1600};

/// Long enough for everything to have eased in.
constexpr double kSettleSeconds = 1.7;

struct Shot {
    const char* name;
    /// Plays from a fresh launch to what is to be seen.
    void (*play)(GameDriver& game);
    Vec2 size = kPortrait;
};

void StayOnTitle(GameDriver& /*game*/) {}

/// Shows a sample in the orchard, without the rest of the title.
void ShowSample(GameDriver& game, void (*build)(Kit&)) {
    for (const char* name : {"Logo", "Greeter", "Tagline"}) {
        game.Find(name).SetActive(false);
    }
    game.Show("Sample", build);
}

void OpenDropdown(GameDriver& game) {
    ShowSample(game, BuildKitSheet);
    game.Tap("Language");
}

void OpenLongDropdown(GameDriver& game) {
    ShowSample(game, BuildSampleForm);
    game.Tap("Fruit");
}

/// The first level, once its tiles have dropped in and the cascade has settled.
void OpenBoard(GameDriver& game) {
    game.Tap("Play");
    game.WaitFor("the board", [] { return SceneManager::Current().Active().Name() == kBoardScene; });
    game.Wait(4);
}

/// Another level of the orchard in place of the first.
void OpenLevel(GameDriver& game, const std::string& name) {
    OpenBoard(game);
    auto& board = game.Service<PuzzleGrid>();
    const std::string guid = ToHex(Md5(AsBytes("PuzzleBoard/" + name)));
    auto& levels = game.Service<AssetLoader<PuzzleBoard>>();
    static Owner keeper;
    // A share of the art theme is kept over the change, which gives the old level's back before the new one
    // takes it.
    StartSequence(keeper,
                  game.Service<AssetLoader<PuzzleArtTheme>>().LoadAssetByGUID(board.BoardData()->artTheme));
    StartSequence(keeper, levels.LoadAssetByGUID(guid));
    game.WaitFor("the level", [&] { return levels.FindById(guid) != nullptr; });
    board.ExitBoard(false);
    board.StartBoard(levels.FindById(guid));
    game.Wait(4);
}

/// The end-of-level bonus, half-way through its first batch.
void PlayBonus(GameDriver& game) {
    OpenBoard(game);
    MessageCenter::QueueMessage<MessageID::StartPuzzleFlurry>(std::uint32_t{10});
    game.Wait(1.4);
}

constexpr Shot kShots[] = {
    {"Title", StayOnTitle},
    {"TitleWide", StayOnTitle, kWide},
    {"Kit", OpenDropdown, kSheet},
    {"KitDialog", [](GameDriver& game) { ShowSample(game, BuildSampleDialog); }},
    {"KitForm", OpenLongDropdown},
    {"Board", OpenBoard},
    {"BoardGlaze", [](GameDriver& game) { OpenLevel(game, "Orchard2"); }},
    {"BoardLockboxes", [](GameDriver& game) { OpenLevel(game, "Orchard3"); }},
    {"BoardIceCream", [](GameDriver& game) { OpenLevel(game, "Orchard4"); }},
    {"BoardHomework", [](GameDriver& game) { OpenLevel(game, "Orchard5"); }},
    {"BoardItems", [](GameDriver& game) { OpenLevel(game, "Orchard6"); }},
    {"BoardBonus", PlayBonus},
};

void Take(const Shot& shot, const std::filesystem::path& folder) {
    GameDriver game(shot.size);
    shot.play(game);
    game.Wait(kSettleSeconds);
    game.Screenshot(folder / fmt::format("{}.png", shot.name));

    if (const auto errors = game.log.TakeErrors(); !errors.empty()) throw std::runtime_error(errors.front());
}

} // namespace
} // namespace varelon

int main(int argc, char** argv) {
    constexpr int kUsageError = 2;
    if (argc != 2 || argv[1][0] == '-') {
        fmt::print(stderr, "Usage: varelon-screenshots DIR\n");
        return kUsageError;
    }

    int status = EXIT_SUCCESS;
    for (const varelon::Shot& shot : varelon::kShots) {
        try {
            varelon::Take(shot, argv[1]);
        } catch (const std::exception& failure) {
            fmt::print(stderr, "{}: {}\n", shot.name, failure.what());
            status = EXIT_FAILURE;
        }
    }
    return status;
}
