#include "platform/widgets/ui_rect.h"
#include "scenes/map/map_lands.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using testing::ElementsAreArray;

constexpr float kRise = 360;
constexpr float kEndRoom = 560;

/// Where the map lays level `i`: turn about on either side, and a gap of two bends after every sixteenth.
Vec2 LevelPlace(int i) {
    const int landsBelow = i / 16;
    return {i % 2 == 0 ? -240.0f : 240.0f,
            300.0f + 360.0f * static_cast<float>(i) + 720.0f * static_cast<float>(landsBelow)};
}

std::vector<Vec2> Levels(int count) {
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i)
        places.push_back(LevelPlace(i));
    return places;
}

struct Expected {
    Land land;
    int first;
    int last;
};

TEST(MapLands, EachRunOfLevelsBetweenGapsInTheRoadIsALandOfItsOwn) {
    struct Case {
        const char* what;
        int levels;
        std::vector<Expected> lands;
    };
    const Case cases[] = {
        {"no levels", 0, {}},
        {"one level", 1, {{Land::Orchard, 0, 0}}},
        {"the orchard alone", 9, {{Land::Orchard, 0, 8}}},
        {"the harbour begun", 20, {{Land::Orchard, 0, 15}, {Land::Harbour, 16, 19}}},
        {"three worlds", 48, {{Land::Orchard, 0, 15}, {Land::Harbour, 16, 31}, {Land::Peak, 32, 47}}},
        {"a fourth run stays on the peak",
         64,
         {{Land::Orchard, 0, 15}, {Land::Harbour, 16, 31}, {Land::Peak, 32, 47}, {Land::Peak, 48, 63}}},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        const std::vector<LandStretch> lands = LandsOf(Levels(row.levels), kRise, kEndRoom);
        ASSERT_EQ(lands.size(), row.lands.size());
        for (std::size_t i = 0; i < lands.size(); ++i) {
            const Expected& expected = row.lands[i];
            EXPECT_EQ(lands[i].land, expected.land) << "land " << i;
            EXPECT_EQ(lands[i].firstLevel, LevelPlace(expected.first)) << "land " << i;
            EXPECT_EQ(lands[i].lastLevel, LevelPlace(expected.last)) << "land " << i;
            // The ground of one land ends where the next begins, one bend past its last level.
            const float foot = i == 0 ? 0 : LevelPlace(row.lands[i - 1].last).y + kRise;
            EXPECT_EQ(lands[i].foot, foot) << "land " << i;
            const float top = i + 1 < lands.size() ? LevelPlace(expected.last).y + kRise
                                                   : LevelPlace(expected.last).y + kEndRoom;
            EXPECT_EQ(lands[i].top, top) << "land " << i;
        }
    }
}

TEST(MapScene, TheRoadAndItsLandRunPastTheLastLevelIntoTheSkyAndTheLandIsNamed) {
    GameDriver game;
    OpenTheMap(game);

    std::vector<float> levels;
    for (int index = 1; game.IsShown(fmt::format("Level{}", index)); ++index)
        levels.push_back(UiRect::Of(game.Find(fmt::format("Level{}", index))).AnchoredPosition().y);
    ASSERT_FALSE(levels.empty());
    const float lastLevel = std::ranges::max(levels);

    float roadTop = 0;
    float skyFoot = 1e9f;
    for (const auto& piece : game.Find("Map/View/Content/Road/Ground").Children()) {
        const UiRect& rect = UiRect::Of(*piece);
        const float top = rect.AnchoredPosition().y + rect.Size().y / 2;
        if (piece->Name() == "Bend") roadTop = std::max(roadTop, top);
        if (piece->Name() == "Sky") skyFoot = rect.AnchoredPosition().y - rect.Size().y / 2;
    }
    EXPECT_GT(roadTop, lastLevel + kRise) << "the road goes on past the last level";
    EXPECT_GT(skyFoot, lastLevel) << "the sky is over the last level";
    EXPECT_GE(UiRect::Of(game.Find("Map/View/Content")).Size().y, skyFoot + 960)
        << "the map ends in sky that fills the top of a screen";

    EXPECT_EQ(game.TextOf("LandName"), "The Orchard");
    game.Wait(1);
    EXPECT_NEAR(game.Find("LandName").Parent()->Scale().x, 0.8f, 0.05f) << "the board is up once in view";
}

} // namespace
} // namespace varelon
