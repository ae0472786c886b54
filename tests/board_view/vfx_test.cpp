/*
 * Tests what is asked of the effect player, without playing an effect: groups are turned into
 * messages, which the fixture records, and a path is sampled directly at its middle. The first
 * test checks where a group's effects are placed and which message carries them; the second checks
 * how a path bends and what a flip changes.
 */
#include "board_view/vfx/vfx_group.h"
#include "board_view/vfx/vfx_path.h"
#include "core/messages/message_center.h"
#include "platform/engine/node.h"
#include "support/engine_test.h"

#include <gtest/gtest.h>

namespace varelon {
namespace {

class VFXRequests : public EngineTest {
protected:
    // Single effects and groups go into the same list, so a test need not know which message was
    // used. Projectiles are only counted, which keeps them apart from placed effects.
    VFXRequests() {
        MessageCenter::Initialize();
        MessageCenter::AddListener<MessageID::PlayVFX>(
            owner, [this](const PlayVFXMessage& one) { heard.push_back(one); });
        MessageCenter::AddListener<MessageID::PlayVFXGroup>(owner, [this](const PlayVFXGroupMessage& all) {
            heard.insert(heard.end(), all.messages.begin(), all.messages.end());
        });
        MessageCenter::AddListener<MessageID::PlayVFXGroupProjectile>(
            owner,
            [this](const PlayVFXGroupMessage& all) { projectiles += static_cast<int>(all.messages.size()); });
    }

    std::vector<PlayVFXMessage> heard;
    int projectiles = 0;
};

TEST_F(VFXRequests, AGroupPlaysWhereItsPositionModeSays) {
    struct Case {
        const char* name;
        VFXGroup::PositionMode mode;
        Vec3 wanted;
    };
    // The caller's point is {2, 3, 0} and the group's own is {1, 2, 0}. The modes give the first,
    // their sum {3, 5, 0}, or the second alone.
    const Case cases[] = {
        {"at the object", VFXGroup::PositionMode::ObjectPosition, {2, 3, 0}},
        {"offset from it", VFXGroup::PositionMode::RelativeOffset, {3, 5, 0}},
        {"at a fixed point whatever the caller", VFXGroup::PositionMode::WorldPosition, {1, 2, 0}},
    };
    for (const auto& c : cases) {
        heard.clear();
        const VFXGroup group{.assets = {"a", "b", "c"}, .positionMode = c.mode, .position = {1, 2, 0}};
        VFXExtensions::Play(group, {2, 3, 0});
        Step();
        ASSERT_EQ(heard.size(), 3u) << c.name << ": every asset of the group, at one point";
        for (const auto& message : heard)
            EXPECT_EQ(message.position, c.wanted) << c.name;
    }

    heard.clear();
    // A random choice from one asset has a known answer. The two projectiles must not reach the
    // list, and the empty group sends nothing, so one message remains.
    VFXExtensions::Play({.assets = {"only"}, .playMode = VFXGroup::PlayMode::RandomEffect}, {});
    VFXExtensions::Play({.assets = {"a", "b"}, .positionMode = VFXGroup::PositionMode::Projectile}, {});
    VFXExtensions::Play({}, {});
    Step();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].vfxAsset, "only");
    EXPECT_EQ(projectiles, 2);
}

TEST_F(VFXRequests, APathBendsAlongItsDeviationsAndAFlipMirrorsOnlyTheirSideways) {
    Node& node = AddNode("Path");
    auto& path = node.Add<VFXPath>();
    // Constant curves give the same deviation at every point of the path, so the middle can be
    // worked out by hand.
    path.Deviations = {{VFXPath::CurveEffect::Y, Curve::Constant(1)},
                       {VFXPath::CurveEffect::X, Curve::Constant(0.5f)}};

    path.Setup({0, 0, 0}, {4, 0, 0}, {}, 90, false);
    // A chosen angle turns the frame: x along (0, 1), y along (-1, 0).
    const Vec3 middle = path.Lerp(0.5f);
    EXPECT_NEAR(middle.x, 2 + 0.5f - 1, 1e-5);
    EXPECT_NEAR(middle.y, 0.5f + 0.5f, 1e-5);

    path.Setup({0, 0, 0}, {4, 0, 0}, {}, 90, true);
    const Vec3 flipped = path.Lerp(0.5f);
    // Only the 1 from the Y curve changes sign: 2.5 - 1 = 1.5 becomes 2.5 + 1 = 3.5, while y stays
    // at 1.
    EXPECT_NEAR(flipped.x, 2 + 0.5f + 1, 1e-5);
    EXPECT_NEAR(flipped.y, 0.5f + 0.5f, 1e-5);
}

} // namespace
} // namespace varelon
