/*
 * Steps the engine by set times and checks how many particles live, where they are and how they
 * are drawn. Expected counts and places are worked out from rate, life and motion, so they must
 * not depend on how time is cut into frames. Many tests take one step first, which lets the
 * opening burst appear before anything is moved or measured.
 */
#include "platform/render/particles/particle_system.h"
#include "platform/render/renderer.h"
#include "support/engine_test.h"

#include <gmock/gmock.h>

namespace varelon {
namespace {

using Shape = ParticleSettings::Shape;
using Space = ParticleSettings::Space;

class ParticleSystemTest : public EngineTest {
public:
    ParticleSystem& Add(const ParticleSettings& settings, Node* parent = nullptr) {
        return (parent ? parent->AddChild("Sparks") : AddNode()).Add<ParticleSystem>(settings);
    }
};

TEST_F(ParticleSystemTest, EmitsTheSameNumberWhateverTheFrameLength) {
    struct Case {
        const char* name;
        ParticleSettings settings;
        std::size_t expected;
    };
    // The first particle of a rate comes after one interval, not at once: 10 a second for 1.05
    // seconds gives 10. The laps give 2 from the rate and 5 each at 0.25, 1.25 and 2.25. In the
    // last case those born from 2.0 to 2.5 are younger than 0.55 at 2.52, which makes 6.
    const Case cases[] = {
        {"a rate, for the duration", {.duration = 1.05f, .rate = 10, .life = 9}, 10},
        {"bursts", {.bursts = {{1, 4}, {0, 3}}, .life = 9}, 7},
        {"a burst of no duration", {.duration = 0, .loop = true, .bursts = {{0, 3}}, .life = 9}, 3},
        {"laps", {.loop = true, .rate = 1, .bursts = {{0.25f, 5}}, .life = 9}, 17},
        {"the limit", {.rate = 100, .maxParticles = 8, .life = 9}, 8},
        {"the oldest have died", {.loop = true, .rate = 10, .life = 0.55f}, 6},
    };
    for (const auto& [name, settings, expected] : cases) {
        for (const int frames : {1, 7, 150}) {
            const ParticleSystem& system = Add(settings);
            for (int frame = 0; frame < frames; ++frame) {
                engine->Step(2.52 / frames);
            }
            EXPECT_EQ(system.Particles().size(), expected) << name << " in " << frames << " frames";
        }
    }
}

TEST_F(ParticleSystemTest, AnEffectPlaysUntilTheLastParticleOfItsChildrenHasDied) {
    ParticleSystem& effect = Add({.playOnEnable = false, .loop = true, .rate = 20, .life = 0.2f});
    const ParticleSystem& smoke = Add({.playOnEnable = false, .loop = true, .rate = 20}, &effect.GetNode());
    Step();
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play();
    StepSeconds(0.5);
    effect.Stop();
    StepSeconds(0.5);
    EXPECT_TRUE(effect.Particles().empty());
    // Its own particles live 0.2 seconds and are gone, but those of the child still count as
    // playing.
    EXPECT_TRUE(effect.IsPlaying());
    StepSeconds(0.6);
    EXPECT_FALSE(effect.IsPlaying());

    effect.Play();
    StepSeconds(0.5);
    effect.Clear();
    // Clear reaches the child too but removes only what is alive; emission goes on.
    EXPECT_TRUE(smoke.Particles().empty());
    EXPECT_TRUE(smoke.IsEmitting());

    StepSeconds(0.5);
    effect.GetNode().SetActive(false);
    EXPECT_FALSE(effect.IsPlaying());
}

TEST_F(ParticleSystemTest, PlayingWhileItEmitsDoesNotRepeatItsBurst) {
    ParticleSystem& system = Add({.bursts = {{0, 5}}, .life = 9});
    Step();
    system.Play();
    StepSeconds(1.1);
    // Still 5, so Play during emission did not start it over. Once emission has ended, Play adds a
    // new burst, and a life of 9 keeps the first one.
    EXPECT_EQ(system.Particles().size(), 5u);

    system.Play();
    Step();
    EXPECT_EQ(system.Particles().size(), 10u);
}

TEST_F(ParticleSystemTest, ParticlesAreBornInTheShapeAndFlyAsSet) {
    const auto& ring =
        Add({.bursts = {{0, 30}}, .shape = Shape::Ring, .extent = {2, 2}, .direction = {0, 90}, .speed = 3});
    const auto& box = Add({.bursts = {{0, 30}}, .shape = Shape::Box, .extent = {4, 1}});
    const auto& thrown =
        Add({.bursts = {{0, 1}}, .direction = 0, .life = 9, .speed = 2, .spin = 90, .gravity = {0, -10}});
    const auto& slowed = Add({.bursts = {{0, 1}}, .direction = 0, .life = 9, .speed = 2, .drag = 1});
    Step();

    ASSERT_EQ(ring.Particles().size(), 30u);
    for (const auto& particle : ring.Particles()) {
        EXPECT_NEAR(glm::length(particle.position), 2, 1e-4);
        EXPECT_GE(std::min(particle.position.x, particle.position.y), 0);
        // On a ring of radius 2, a speed of 3 straight outwards is the position times 1.5.
        EXPECT_NEAR(glm::distance(particle.velocity, particle.position * 1.5f), 0, 1e-4);
    }
    Vec2 reach{};
    for (const auto& particle : box.Particles()) {
        reach = glm::max(reach, glm::abs(particle.position));
    }
    EXPECT_TRUE((Rect{{3, 0.7f}, {4, 1}}.Contains(reach)));

    StepSeconds(1);
    // After one second the fall is 10 / 2 = 5 and the flight 2. Drag of 1 leaves 1 / e of the
    // speed.
    EXPECT_NEAR(glm::distance(thrown.Particles()[0].position, {2, -5}), 0, 1e-3);
    EXPECT_NEAR(thrown.Particles()[0].rotation, 90, 1e-2);
    EXPECT_NEAR(slowed.Particles()[0].velocity.x, 2 / std::exp(1), 1e-3);
}

TEST_F(ParticleSystemTest, AFastEmitterLeavesAnEvenTrail) {
    const ParticleSystem& trail = Add({.duration = 9, .rate = 4, .life = 9});
    // A frame of no length fixes the starting point before the node is moved. The next one spans 1
    // second and 8 units, so births at 0.25, 0.5, 0.75 and 1 lie 2 units apart.
    engine->Step(0);
    trail.GetNode().SetPosition(Vec2(8, 0));
    engine->Step(1);

    std::vector<float> places;
    for (const auto& particle : trail.Particles()) {
        places.push_back(particle.position.x);
    }
    EXPECT_THAT(places, testing::ElementsAre(2, 4, 6, 8));
}

TEST_F(ParticleSystemTest, IsDrawnInItsSpaceWithTheSizeAndColourOfItsAge) {
    for (const Space space : {Space::World, Space::Local}) {
        Node& node = Add({.bursts = {{0, 1}},
                          .space = space,
                          .life = 2,
                          .colors = {Color{1, 1, 0}},
                          .sizeOverLife = {{0, 0}, {1, 1}},
                          .colorOverLife = {{0, kWhite}, {0.5f, Color{1, 0, 1}}}})
                         .GetNode();
        node.SetScale(2);
        Step();
        node.SetPosition(Vec2(2, 0));
        engine->Step(1);

        // The default camera shows 96 pixels to a unit, and the particle is now one unit wide.
        const PixelImage picture = Renderer::Current().Capture();
        // A particle in world space stays behind when its node moves 2 units; a local one goes
        // along, 2 * 96 pixels.
        const int middle = space == Space::World ? 270 : 270 + 2 * 96;
        // Half way through its life the size is 0.5, doubled by the node's scale to 96 pixels, so
        // the edge is 48 from the middle. Yellow times magenta leaves red.
        EXPECT_EQ(picture.At(middle + 44, 480), (Pixel{255, 0, 0, 255}));
        EXPECT_EQ(picture.At(middle + 52, 480), (Pixel{0, 0, 0, 255}));
        node.Destroy();
    }
}

TEST_F(ParticleSystemTest, RepeatsWithTheSeedAndLeavesSharedChanceAlone) {
    const auto firstSpeed = [this](std::uint64_t seed) {
        Relaunch([seed](EngineOptions& options) { options.seed = seed; });
        // A copy of the shared generator: equal next bits show that the system drew nothing from
        // it.
        Random untouched = SharedRandom();
        const ParticleSystem& system = Add({.bursts = {{0, 1}}, .speed = {0, 100}});
        Step();
        EXPECT_EQ(SharedRandom().NextBits(), untouched.NextBits());
        return glm::length(system.Particles()[0].velocity);
    };

    EXPECT_EQ(firstSpeed(1), firstSpeed(1));
    EXPECT_NE(firstSpeed(1), firstSpeed(2));
}

} // namespace
} // namespace varelon
