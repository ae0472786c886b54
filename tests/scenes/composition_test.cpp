#include "board_view/vfx/vfx_effects.h"
#include "board_view/vfx/vfx_player.h"
#include "platform/engine/scene_manager.h"
#include "platform/library/disk/files.h"
#include "platform/library/text/strings.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

TEST(Composition, RegistersExactlyTheTemplatesThatDataMayName) {
    std::vector<std::string> listed;
    for (const std::string& line : Split(ReadTextFile(VARELON_TEMPLATE_LIST), '\n')) {
        const std::string name(Trim(std::string_view(line).substr(0, line.find('#'))));
        if (!name.empty()) listed.push_back(name);
    }

    const GameDriver game;

    EXPECT_THAT(Templates::Names(), testing::UnorderedElementsAreArray(listed));
}

TEST(Composition, EveryEffectAskedForWhileItsAssetLoadsIsPlayed) {
    GameDriver game;
    const auto playing = [&] {
        int count = 0;
        for (const auto& node : SceneManager::Current().Active().Root().Children())
            count += node->Get<VFXBase>() != nullptr;
        return count;
    };
    auto& effects = game.Service<VFXPlayer>();
    for (const float x : {1.f, 2.f, 3.f})
        effects.SpawnVFX({.vfxAsset = "7ddd721155edd3e468e722a9a394da52", .position = {x, 0, 0}});

    game.WaitFor("an effect", [&] { return playing() > 0; });
    EXPECT_EQ(playing(), 3);
}

} // namespace
} // namespace varelon
