/*
 * Checks small interface components by adding them to bare nodes, stepping the engine and reading
 * back positions, scales, texts and sounds. Messages are queued rather than delivered at once, so
 * a test steps the engine before it looks at what a message caused. The fixture installs the
 * message center first, since the language and sound tests depend on it.
 */
#include "core/messages/message_center.h"
#include "core/messages/message_center_installer.h"
#include "platform/engine/node.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/label.h"
#include "support/engine_test.h"
#include "ui/components/click_sounds.h"
#include "ui/components/loading_text_animation.h"
#include "ui/components/satellite_follower.h"
#include "ui/components/scale_by_velocity.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

struct Components : EngineTest {
    Components() {
        MessageCenterInstaller().Install(RunLong());
    }
};

TEST_F(Components, AFollowerGlidesToItsNewTargetItselfAndThenKeepsItsOffset) {
    Node& target = AddNode("Target");
    target.SetPosition({3, 0, 0});
    Node& satellite = AddNode("Satellite");
    auto& follower = satellite.Add<SatelliteFollower>();
    follower.offset = {0, 1, 0};
    follower.SetFollow(target);
    Step();
    // One frame into the glide the satellite is strictly between 0 and 3 on x, so it neither
    // jumped nor stood still.
    EXPECT_FALSE(follower.follow) << "it glides first";
    EXPECT_GT(satellite.Position().x, 0);
    EXPECT_LT(satellite.Position().x, 3);
    EXPECT_FLOAT_EQ(satellite.Position().y, 0) << "it heads for the target itself, without the offset";

    // Long enough for the glide to end. From here the follower sits at the target plus its offset,
    // so a target at (5, 2) puts it at (5, 3).
    StepSeconds(3.1);
    EXPECT_TRUE(follower.follow);
    target.SetPosition({5, 2, 0});
    Step();
    EXPECT_FLOAT_EQ(satellite.Position().x, 5);
    EXPECT_FLOAT_EQ(satellite.Position().y, 3);
}

TEST_F(Components, ALandingSquashesAndTheSpringIsCutAtThree) {
    Node& node = AddNode("Bouncer");
    auto& spring = node.Add<ScaleByVelocity>();
    Step();
    // The first frame sees a drop of 5 and the second sees no movement, which together make a
    // landing.
    node.SetPosition({0, -5, 0});
    Step();
    Step();
    EXPECT_GT(spring.squash(), 0) << "it fell and stopped";
    EXPECT_LT(node.Scale().y, 1);
    EXPECT_LT(node.Scale().x, 1);

    // Test makes the spring take Squash as given: 5 is cut to 3, and the height becomes 1 - 3/4 =
    // 0.25.
    spring.Test = true;
    spring.Squash = 5;
    Step();
    EXPECT_FLOAT_EQ(spring.squash(), 3);
    EXPECT_FLOAT_EQ(node.Scale().y, 1 - 3.0f / 4);
}

TEST_F(Components, TheLoadingDotsComeOneByOneAndAWordWithoutTranslationLeavesOnlyTheDots) {
    Node& node = AddNode("Loading");
    auto& label = node.Add<Label>();
    auto& loading = node.Add<LoadingTextAnimation>();
    loading._textMesh = label;
    loading.loadingText = {{SystemLanguage::English, "Loading"}, {SystemLanguage::French, "Chargement"}};
    Step();
    EXPECT_EQ(label.Text(), "Loading...");
    std::vector<std::size_t> shown;
    for (int i = 0; i < 5; ++i) {
        StepSeconds(0.27);
        shown.push_back(label.visibleCharacters);
    }
    // "Loading" has 7 letters and the dots bring it to 10, so the count runs from 7 to 10 and then
    // wraps to the bare word.
    EXPECT_THAT(shown, ElementsAre(7, 8, 9, 10, 7));

    MessageCenter::QueueMessage<MessageID::LanguageChanged>(SystemLanguage::French);
    Step(2);
    EXPECT_EQ(loading.baseText(), "Chargement...");
    loading.loadingText.clear();
    // The map is empty by now, so German finds no word and the base text is the dots alone.
    loading.UpdateText(SystemLanguage::German);
    EXPECT_EQ(loading.baseText(), "...");
}

TEST_F(Components, AControlThatDoesNotAnswerSoundsANoAndTheMenuClickStaysSilent) {
    std::vector<std::string> played;
    MessageCenter::AddListener<MessageID::PlaySFX>(
        owner, [&](const std::string& sound) { played.push_back(sound); });
    Node& node = AddNode("Button");
    auto& button = node.Add<Button>();
    auto& sounds = node.Add<ButtonSounds>();
    auto& menu = node.Add<MenuClickSound>();
    // Four clicks give three sounds: both components sound while the button is interactable, but
    // once it is not, ButtonSounds plays a different one and MenuClickSound plays none.
    sounds.OnClick({});
    menu.OnClick({});
    button.SetInteractable(false);
    sounds.OnClick({});
    menu.OnClick({});
    Step(2);
    EXPECT_THAT(played, ElementsAre("c6741e38b8569450b8266cc156aa23a5", "c24ec84fafb53415585db887c0a7cc90",
                                    "03c28c99a11194e4abb541cf08dbe9e6"));
}

} // namespace
} // namespace varelon
