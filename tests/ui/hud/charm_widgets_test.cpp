/*
 * Checks the charm gauge and the player ability button of the level display. Both fixtures wire a
 * widget by hand on an inactive node and then activate it, so it wakes with its parts in place.
 * Charge, volume and level events reach the widgets as messages and take effect after a step,
 * while direct calls such as AllowCharmReadyVfx work at once. The gauge turns a charge from 0 to 1
 * into a count, a fill, a glow and a sound; the button sends its message at most once until a
 * level start arms it again.
 */
#include "content/entities/charm_data.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/templates.h"
#include "platform/render/particles/particle_system.h"
#include "platform/widgets/controls/button.h"
#include "platform/widgets/graphics/image.h"
#include "platform/widgets/graphics/label.h"
#include "ui/hud/charm_widgets.h"
#include "ui/screens_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using namespace testing;

constexpr Color kRedBar = Color::Hex(0xff0000);
constexpr Color kYellowBar = Color::Hex(0xffff00);
constexpr Color kYellowText = Color::Hex(0x808000);

// Builds a charm with just a colour and an icon; the charge it needs is passed to OnSetCharm
// separately.
std::shared_ptr<CharmData> Charm(TileColor color) {
    auto charm = std::make_shared<CharmData>();
    charm->AffinityColor = color;
    charm->_icon = SpriteRef("charms/spotwing/icon");
    return charm;
}

/// A gauge with a red and a yellow style, whose glow is one particle system.
struct CharmGauge : ScreensTest {
    CharmGauge() {
        Templates::Register("test-glow", [](Node& node) {
            // Does not play by itself, so an emitting system means that the gauge started it. It
            // loops, so the glow cannot run out before a test looks.
            node.Add<ParticleSystem>(ParticleSettings{.playOnEnable = false, .loop = true, .rate = 10});
        });
        Node& node = AddNode("Gauge");
        // Kept inactive while the fields are filled, so the gauge does not wake up with empty
        // handles.
        node.SetActive(false);
        gauge = &node.Add<BoonsparkDisplay>();
        gauge->charmPanel = node.AddChild("Panel");
        gauge->fillImage = node.AddChild("Fill").Add<Image>();
        gauge->charmImage = node.AddChild("Icon").Add<Image>();
        gauge->charmText = node.AddChild("Count").Add<Label>();
        gauge->vfxAnchorNormal = node.AddChild("Normal");
        gauge->vfxAnchorBoss = node.AddChild("Boss");
        sound = &node.AddChild("Sound").Add<AudioSource>();
        gauge->charmReadySfx = *sound;
        // Order matters: the last style is also the fallback for a colour that has none.
        gauge->CharmStyles = {{TileColor::Red, kRedBar, kWhite, TemplateRef("test-glow")},
                              {TileColor::Yellow, kYellowBar, kYellowText, TemplateRef("test-glow")}};
        node.SetActive(true);
        Step();
    }

    std::string Count() const {
        return gauge->charmText->Text();
    }

    // False both when no glow has been created and when one exists but is not emitting.
    bool Glowing() const {
        Node* glow = gauge->CharmVfx();
        return glow && glow->Require<ParticleSystem>().IsEmitting();
    }

    BoonsparkDisplay* gauge = nullptr;
    AudioSource* sound = nullptr;
};

TEST_F(CharmGauge, TheCountIsTheChargeTruncatedAndTheGlowComesThreeShortOfFull) {
    struct Row {
        std::uint16_t required;
        float fill;
        const char* count;
        bool ready;
    };
    // The glow starts at the required charge minus 3. For 15 that is 12: 0.8 gives exactly 12,
    // while 0.79 gives 11.85, which is cut to 11 and stays dark. For 22 it is 19, so 13 is too
    // few.
    const Row rows[] = {
        {15, 0.8f, "12/15", true},
        {15, 0.79f, "11/15", false},
        // 13 of 22 comes as a fraction that, multiplied back, lands just below 13.
        {22, 13.f / 22.f, "13/22", false},
        {22, 1.f, "22/22", true},
        // A charm that needs less than the threshold glows from the start.
        {2, 0.f, "0/2", true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.count);
        // Each row sets the charm anew, which must bring the count back to zero; otherwise the
        // charge of the previous row would leak into this one.
        gauge->OnSetCharm(Charm(TileColor::Red), row.required, false);
        EXPECT_EQ(Count(), "0/" + std::to_string(row.required));
        MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(row.fill);
        Step();
        EXPECT_EQ(Count(), row.count);
        EXPECT_FLOAT_EQ(gauge->fillImage->fillAmount, row.fill);
        EXPECT_EQ(Glowing(), row.ready);
    }
}

TEST_F(CharmGauge, EachChargeGainedShortOfFullIsHeard) {
    gauge->chargeSound = SoundGroup(std::string("charge"));
    const std::vector<std::string>& sounds = Record<MessageID::PlaySFX>();
    gauge->OnSetCharm(Charm(TileColor::Red), 10, false);
    // Of 10 needed, these are charges of 3, 3, 5, 0 and 10. The rises to 3 and to 5 are heard; the
    // repeat, the drop and the full gauge are not.
    for (const float fill : {0.3f, 0.3f, 0.5f, 0.f, 1.f}) {
        MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(fill);
        // The gauge answers a charge by queuing a sound, so a second frame gives that sound time
        // to reach the recorder.
        Step(2);
    }
    EXPECT_THAT(sounds, testing::ElementsAre("charge", "charge"))
        << "not for the same charge again, an emptied gauge or a full one";
}

TEST_F(CharmGauge, ACharmOfAColourWithoutAStyleTakesTheLastAndNoneHidesTheGauge) {
    // Green has no style, so the gauge takes the yellow one, the last in the list. The true marks
    // a boss level, which selects the boss anchor.
    gauge->OnSetCharm(Charm(TileColor::Green), 10, true);
    EXPECT_TRUE(gauge->charmPanel->IsActive());
    EXPECT_TRUE(gauge->charmImage->IsEnabled());
    EXPECT_EQ(gauge->fillImage->color, kYellowBar);
    EXPECT_EQ(gauge->charmText->color, kYellowText);
    // A boss level puts the glow at its own anchor.
    ASSERT_NE(gauge->CharmVfx(), nullptr);
    EXPECT_EQ(gauge->CharmVfx()->Parent(), gauge->vfxAnchorBoss.Get());

    // A null charm is valid and means that the level has none: the panel and the icon are hidden,
    // and the count falls back to "0/0".
    gauge->OnSetCharm(nullptr, 0, false);
    EXPECT_FALSE(gauge->charmPanel->IsActive());
    EXPECT_FALSE(gauge->charmImage->IsEnabled());
    EXPECT_EQ(Count(), "0/0");
}

TEST_F(CharmGauge, TheGlowWaitsWhileThePlayfieldAnimatesAndWhenForbidden) {
    gauge->OnSetCharm(Charm(TileColor::Red), 10, false);
    MessageCenter::QueueMessage<MessageID::PlayfieldAnimationBegan>(true);
    // The gauge fills while the playfield is still animating, so the glow is held back but the
    // charge must be remembered.
    MessageCenter::QueueMessage<MessageID::CharmChargeChanged>(1.f);
    Step();
    EXPECT_FALSE(Glowing());

    // No new charge is sent here; the glow has to come from the one received during the animation.
    MessageCenter::QueueMessage<MessageID::PlayfieldCharactersReturn>(true);
    Step();
    EXPECT_TRUE(Glowing());

    gauge->AllowCharmReadyVfx(false);
    EXPECT_FALSE(Glowing());
}

// Silence is applied as a volume of 0 on the audio source. The chosen volume of 0.6 has to survive
// each silence, since restoring must return to it and not to full volume.
TEST_F(CharmGauge, TheReadySoundIsSilentDuringAnAdAfterTheLevelAndWithSoundsOff) {
    MessageCenter::QueueMessage<MessageID::SetSFXVolume>(0.6f);
    Step();
    EXPECT_FLOAT_EQ(sound->Volume(), 0.6f);

    const std::pair<MessageID, MessageID> silences[] = {
        {MessageID::AdBegan, MessageID::AdComplete},
        {MessageID::BoardComplete, MessageID::BoardStarted},
    };
    for (const auto& [silence, restore] : silences) {
        // The message id is a template argument, so an id held in a loop variable cannot be passed
        // to QueueMessage. The branches also supply the payload that each message type expects.
        if (silence == MessageID::AdBegan) {
            MessageCenter::QueueMessage<MessageID::AdBegan>(true);
        } else {
            MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>());
        }
        Step();
        EXPECT_FLOAT_EQ(sound->Volume(), 0.f);
        if (restore == MessageID::AdComplete) {
            MessageCenter::QueueMessage<MessageID::AdComplete>(true);
        } else {
            MessageCenter::QueueMessage<MessageID::BoardStarted>(std::shared_ptr<PuzzleBoard>());
        }
        Step();
        EXPECT_FLOAT_EQ(sound->Volume(), 0.6f);
    }

    // Switching sounds off is separate from the volume: switching them on again brings back 0.6
    // without a new SetSFXVolume.
    MessageCenter::QueueMessage<MessageID::SetSFXOn>(false);
    Step();
    EXPECT_FLOAT_EQ(sound->Volume(), 0.f);
    MessageCenter::QueueMessage<MessageID::SetSFXOn>(true);
    Step();
    EXPECT_FLOAT_EQ(sound->Volume(), 0.6f);
}

/// An ability button with three pictures, for no use, one and two.
struct AbilityButton : ScreensTest {
    AbilityButton() {
        Node& node = AddNode("Ability");
        node.SetActive(false);
        ability = &node.Add<PlayerAbilityButton>();
        control = &node.Add<Button>();
        ability->button = *control;
        ability->image = node.Add<Image>();
        // The counter is used as an index into this list, so the order is no use, one, two.
        ability->turnSprites = {SpriteRef("none"), SpriteRef("one"), SpriteRef("two")};
        node.SetActive(true);
        Step();
    }

    PlayerAbilityButton* ability = nullptr;
    Button* control = nullptr;
    // Set up before the constructor body runs, so a message sent while the button wakes would be
    // recorded too.
    const std::vector<bool>& fired = Record<MessageID::ActivatePlayerAbility>();
};

TEST_F(AbilityButton, ItCanBePressedOncePerLevelStartOrOnceWired) {
    ability->Activate();
    Step();
    EXPECT_THAT(fired, IsEmpty()) << "before the level";

    // The layout is made after the level has started, and so never hears that start.
    ability->Setup();
    ability->Activate();
    // The second press comes before any step, so the button must disarm within Activate itself and
    // not when its message is delivered.
    ability->Activate();
    Step();
    EXPECT_THAT(fired, ElementsAre(true));
    EXPECT_FALSE(control->IsInteractable());

    // A new level arms the button again after it was used, and completing the board disarms it
    // even though it was not pressed.
    MessageCenter::QueueMessage<MessageID::BoardStarted>(std::shared_ptr<PuzzleBoard>());
    Step();
    EXPECT_TRUE(control->IsInteractable());
    MessageCenter::QueueMessage<MessageID::BoardComplete>(std::shared_ptr<PuzzleBoard>());
    Step();
    EXPECT_FALSE(control->IsInteractable());
}

TEST_F(AbilityButton, TheCounterPicksItsPictureWithinTheOnesThereAre) {
    // The pictures have indexes 0 to 2, so 7 is held at 2 and -3 at 0 instead of reading outside
    // the list.
    const std::pair<int, const char*> rows[] = {{1, "one"}, {2, "two"}, {7, "two"}, {-3, "none"}};
    for (const auto& [counter, picture] : rows) {
        MessageCenter::QueueMessage<MessageID::PlayerAbilityCounterChanged>(counter);
        Step();
        EXPECT_EQ(ability->image->sprite.Name(), picture) << counter;
    }
}

} // namespace
} // namespace varelon
