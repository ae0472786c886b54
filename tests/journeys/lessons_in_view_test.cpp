#include "backend/caches/record_handlers.h"
#include "content/bundles/data_bundle.h"
#include "core/messages/message_center.h"
#include "platform/engine/bundles/asset_bundle.h"
#include "platform/engine/input/screen.h"
#include "support/game/first_level.h"
#include "support/game/game_driver.h"
#include "support/game/lesson_stage.h"
#include "support/game/tutorial_stage.h"
#include "ui/dialogs/dialog_data.h"
#include "ui/dialogs/dialog_display.h"
#include "ui/tutorials/tutorial_display.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <tuple>

namespace varelon {
namespace {

using namespace testing;

/// The shapes of window that the screenshots are taken in: a phone, a longer phone, a wide desktop window
/// and a tablet.
struct Shape {
    const char* name;
    Vec2 size;
};
constexpr Shape kShapes[] = {
    {"portrait", {720, 1280}}, {"Tall", {648, 1440}}, {"Wide", {1920, 1080}}, {"Tablet", {768, 1024}}};

/// The game's two languages, whose words for the same line take different room.
constexpr const char* kLanguages[] = {"en_GB.UTF-8", "fr_FR.UTF-8"};

/// Takes the window through every shape, and names what is wrong in any of them.
void InEveryShape(GameDriver& game, const std::function<void(const Shape&)>& look) {
    for (const Shape& shape : kShapes) {
        const ScreenMetrics now = Screen::Metrics();
        Screen::SetMetrics({shape.size, now.density, now.dotsPerInch});
        // What stands over the screen makes way as the window takes its new shape.
        game.Wait(1.5);
        look(shape);
    }
}

using Case = std::tuple<LessonStage, const char*>;

class LessonsInView : public TestWithParam<Case> {
public:
    LessonsInView() {
        if (const char* before = std::getenv("LC_ALL")) locale = before;
        // As a device set to that language launches it.
        setenv("LC_ALL", std::get<1>(GetParam()), 1);
        game.emplace(kShapes[0].size);
    }

    ~LessonsInView() override {
        game.reset();
        if (locale) {
            setenv("LC_ALL", locale->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

    std::optional<std::string> locale;
    std::optional<GameDriver> game;
};

TEST_P(LessonsInView, NeitherTheWordsNorSkipNorAnyLayerHideWhatTheLessonShowsInAnyShapeOfWindow) {
    const LessonStage& lesson = std::get<0>(GetParam());
    lesson.play(*game);
    ASSERT_TRUE(TheTutorialDisplay().HasActiveTutorial());

    InEveryShape(*game, [](const Shape& shape) {
        ASSERT_THAT(TargetsOfTheLesson(), Not(IsEmpty())) << "the lesson shows nothing in " << shape.name;
        EXPECT_THAT(WhatCoversTheLesson(), IsEmpty()) << "in " << shape.name;
        EXPECT_THAT(WhatSkipCovers(), IsEmpty()) << "in " << shape.name;
    });
}

std::string NameOf(const TestParamInfo<Case>& info) {
    const std::string_view language = std::get<1>(info.param);
    return fmt::format("{}_{}", std::get<0>(info.param).lesson, language.substr(0, 2));
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, LessonsInView,
                         Combine(ValuesIn(LessonsOfTheGame()), ValuesIn(kLanguages)), NameOf);

class SkippedLessons : public TestWithParam<LessonStage> {};

TEST_P(SkippedLessons, SkipEndsTheLessonForGoodAndHandsTheScreenBack) {
    GameDriver game;
    GetParam().play(game);
    const std::string lesson = TheTutorialDisplay().ActiveTutorialID();
    ASSERT_FALSE(lesson.empty());
    // A dialog that may not be skipped shows no Skip button; one that shows it must keep its word.
    if (!game.IsShown("DialogDisplay/Skip")) return;

    game.Tap("DialogDisplay/Skip");
    game.WaitFor("the dialog to close", [&] { return !game.Service<DialogDisplay>().IsActive(); });
    game.Wait(1);
    EXPECT_FALSE(TheTutorialDisplay().HasActiveTutorial());
    EXPECT_TRUE(TheTutorialDisplay().IsCompleted(lesson)) << "a skipped lesson would come back";
    for (const char* piece : {"TutorialDisplay/DarkOverlay", "Pointers/Hand", "Pointers/Arrow"}) {
        EXPECT_FALSE(game.IsShown(piece)) << piece << " was left up";
    }
}

INSTANTIATE_TEST_SUITE_P(EveryLesson, SkippedLessons, ValuesIn(LessonsOfTheGame()),
                         [](const TestParamInfo<LessonStage>& info) {
                             return std::string(info.param.lesson);
                         });

std::string DialogGuid(std::string_view name) {
    return DataBundle::OpenPacked()->Load<DialogData>(DataBundle::AssetPath("DialogData", name))->ObjectID();
}

/// Where the story's words come over screens full of controls: an episode played from its card, and a lesson
/// over the level-start panel.
struct StoryOver {
    const char* name;
    void (*open)(GameDriver& game);
};

const StoryOver kScreens[] = {
    {"TheEpisodeCard",
     [](GameDriver& game) {
         OpenTheMap(game);
         game.Tap("Story");
         game.Wait(0.8);
         // As the card plays its episode.
         MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid("C1E1"));
     }},
    {"TheLevelStartPanel",
     [](GameDriver& game) {
         OpenTheMap(game);
         game.Tap("Level1");
         game.Wait(1);
         MessageCenter::QueueMessage<MessageID::ShowDialog>(DialogGuid("TutorialPlayWithAd"));
     }},
};

class SkipOverScreens : public TestWithParam<StoryOver> {};

TEST_P(SkipOverScreens, SkipLiesOnNoControlOfTheScreenBeneathInAnyShapeOfWindow) {
    GameDriver game;
    GetParam().open(game);
    auto& dialogs = game.Service<DialogDisplay>();
    game.WaitFor("the first line", [&] {
        if (dialogs.ShownDialogIndex() < 0 && game.IsShown("DialogDisplay/Advance"))
            dialogs.AdvanceDialog(true);
        game.Wait(0.3);
        return dialogs.ShownDialogIndex() >= 0;
    });
    ASSERT_TRUE(game.IsShown("DialogDisplay/Skip"));
    InEveryShape(game,
                 [](const Shape& shape) { EXPECT_THAT(WhatSkipCovers(), IsEmpty()) << "in " << shape.name; });
}

INSTANTIATE_TEST_SUITE_P(Story, SkipOverScreens, ValuesIn(kScreens),
                         [](const TestParamInfo<StoryOver>& info) { return std::string(info.param.name); });

} // namespace
} // namespace varelon
