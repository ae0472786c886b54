/*
 * Moves, emits and draws the particles of one system. Each frame Animate moves the living, removes
 * the dead and then emits. Emission splits the frame's time at the ends of laps, and gives each
 * particle that the rate earns the age it has reached by the end of the frame. Draw makes one quad
 * of each particle. The list stays in order of birth, which is how custom data finds its particle.
 */
#include "platform/render/particles/particle_system.h"

#include "platform/engine/clock.h"
#include "platform/engine/node.h"
#include "platform/render/drawing/draw_list.h"

#include <algorithm>
#include <cmath>

namespace varelon {
namespace {

using Shape = ParticleSettings::Shape;
using Space = ParticleSettings::Space;

// A disabled system is skipped but the nodes below it are still visited, while an inactive child
// cuts off its whole branch. Whether the first node is active is not asked.
template <class Visitor>
void ForEachSystem(const Node& node, const Visitor& visit) {
    for (const auto& component : node.Components()) {
        auto* system = dynamic_cast<ParticleSystem*>(component.get());
        if (system && system->IsEnabled()) visit(*system);
    }
    for (const auto& child : node.Children()) {
        if (child->IsActive()) ForEachSystem(*child, visit);
    }
}

Vec2 Heading(float degrees) {
    return {std::cos(ToRadians(degrees)), std::sin(ToRadians(degrees))};
}

float DegreesOf(Vec2 vector) {
    return ToDegrees(std::atan2(vector.y, vector.x));
}

} // namespace

// The parameter hides the field and has been moved from, so the body has to say this->settings.
ParticleSystem::ParticleSystem(ParticleSettings settings, Sorting place, Blend blending)
    : settings(std::move(settings)) {
    sorting = place;
    blend = blending;

    // Spawn draws an index into both lists, so neither may be empty.
    if (this->settings.sprites.empty()) this->settings.sprites.emplace_back();
    if (this->settings.colors.empty()) this->settings.colors.push_back(kWhite);
    // EmitWithinLap steps through the bursts with one index and stops at the first that is not yet
    // due, so they must be in order of time.
    std::ranges::stable_sort(this->settings.bursts, {}, &ParticleSettings::Burst::time);
    // Room for the most that may live, so that spawning never reallocates. A negative maximum
    // would turn into a huge size without the bound.
    particles.reserve(static_cast<std::size_t>(std::max(this->settings.maxParticles, 0)));
    customData.reserve(particles.capacity());
}

void ParticleSystem::Play() {
    ForEachSystem(GetNode(), [](ParticleSystem& system) { system.StartEmitting(); });
}

void ParticleSystem::Stop() {
    ForEachSystem(GetNode(), [](ParticleSystem& system) { system.emitting = false; });
}

void ParticleSystem::Clear() {
    ForEachSystem(GetNode(), [](ParticleSystem& system) { system.particles.clear(); });
}

bool ParticleSystem::IsPlaying() const {
    bool playing = false;
    ForEachSystem(GetNode(), [&](const ParticleSystem& system) {
        playing |= system.emitting || !system.particles.empty();
    });
    return playing;
}

void ParticleSystem::SetCustomData(std::span<const glm::vec4> data) {
    customData.assign(data.begin(), data.end());
}

void ParticleSystem::Draw(DrawList& list) const {
    // World particles were mapped when they were born; the node's transform would move them a
    // second time.
    if (settings.space == Space::World) list.SetTransform({});

    for (std::size_t i = 0; i < particles.size(); ++i) {
        const Particle& particle = particles[i];
        // Stays below 1, as Animate and Spawn keep no particle whose age has reached its life.
        // That also rules out a life of zero.
        const float progress = particle.age / particle.life;
        Color tint = particle.color * ValueAt(settings.colorOverLife, progress);
        if (i < customData.size()) {
            const glm::vec4 fed = customData[i];
            tint = tint * Color{fed.x, fed.y, fed.z, fed.w};
        }
        const Vec2 half = particle.size * (ValueAt(settings.sizeOverLife, progress) / 2);
        const Vec2 heading =
            Heading(particle.rotation + (settings.faceVelocity ? DegreesOf(particle.velocity) : 0));

        const Vec2 center = particle.position;
        const Vec2 right = heading * half.x;
        // The heading turned a quarter counter-clockwise. With heading (1, 0) and half (2, 1), the
        // corners run from (-2, -1) to (2, 1).
        const Vec2 up = Vec2(-heading.y, heading.x) * half.y;
        list.AddQuad(settings.sprites[particle.sprite],
                     {Vertex{center - right - up, {0, 0}, tint}, Vertex{center + right - up, {1, 0}, tint},
                      Vertex{center + right + up, {1, 1}, tint}, Vertex{center - right + up, {0, 1}, tint}});
    }
}

void ParticleSystem::OnEnable() {
    if (settings.playOnEnable) StartEmitting();
}

// Touches this system alone, whereas Stop and Clear reach those below it.
void ParticleSystem::OnDisable() {
    emitting = false;
    particles.clear();
}

void ParticleSystem::Animate() {
    const float seconds = Clock::Delta();
    for (Particle& particle : particles) {
        Move(particle, seconds);
    }
    std::erase_if(particles, [](const Particle& particle) { return particle.age >= particle.life; });

    // New particles come after the move, because Spawn has already moved them by their age.
    if (!emitting) return;
    Emit(seconds);
    // Stored after emitting, so that Emit still sees the origin of the frame before.
    lastOrigin = GetNode().ToWorld().origin;
}

void ParticleSystem::StartEmitting() {
    if (std::exchange(emitting, true)) return;

    lapTime = 0;
    nextBurst = 0;
    owed = 0;
    // Otherwise the first particles would trail from where the node was when it last emitted.
    lastOrigin.reset();
}

void ParticleSystem::Emit(float seconds) {
    // With a looping duration of 1, a lap time of 0.9 and a frame of 0.3, this finishes the lap
    // with 0.1 and leaves 0.2 for the next. One long frame may run through several laps.
    while (emitting && seconds >= settings.duration - lapTime) {
        const float restOfLap = settings.duration - lapTime;
        seconds -= restOfLap;
        EmitWithinLap(restOfLap, seconds);

        // A duration of zero gets a single lap even when looping, or this would never end.
        emitting = settings.loop && settings.duration > 0;
        lapTime = 0;
        nextBurst = 0;
    }
    if (emitting) EmitWithinLap(seconds, 0);
}

void ParticleSystem::EmitWithinLap(float seconds, float secondsAfter) {
    lapTime += seconds;

    // A burst is seen from its very first moment, however long the frame was.
    for (; nextBurst < settings.bursts.size() && settings.bursts[nextBurst].time <= lapTime; ++nextBurst) {
        for (int i = 0; i < settings.bursts[nextBurst].count; ++i) {
            Spawn(0);
        }
    }

    owed += settings.rate * seconds;
    // At a rate of 10, a frame of 0.25 earns 2.5 particles: they are born with ages 0.15 and 0.05,
    // and the half is carried over. A rate of zero never gets as far as the division.
    while (owed >= 1) {
        owed -= 1;
        Spawn(owed / settings.rate + secondsAfter);
    }
}

void ParticleSystem::Spawn(float age) {
    // A particle refused here is not made up for later, as its share of owed is already spent.
    if (std::ssize(particles) >= settings.maxParticles) return;

    const Vec2 heading = Heading(Pick(settings.direction));
    Vec2 place = heading;
    // The square root spreads them evenly over the area: a draw of 0.25 lands at half the radius,
    // which encloses a quarter of the disc.
    if (settings.shape == Shape::Disc) place *= std::sqrt(random.Value());
    if (settings.shape == Shape::Box) place = Vec2{Pick({-1, 1}), Pick({-1, 1})};

    const auto indexIn = [this](const auto& choices) {
        return static_cast<std::size_t>(random.Next(static_cast<int>(choices.size())));
    };
    Particle particle{
        .position = place * settings.extent,
        .velocity = heading * Pick(settings.speed),
        .gravity = settings.gravity,
        .size = Vec2(Pick(settings.size)),
        .rotation = Pick(settings.rotation),
        .spin = Pick(settings.spin),
        .life = Pick(settings.life),
        .color = settings.colors[indexIn(settings.colors)],
        .sprite = indexIn(settings.sprites),
    };

    const Vec2 picture = settings.sprites[particle.sprite].Size();
    // A picture of 200 by 100 halves the height. One without a width leaves the particle square.
    if (picture.x > 0) particle.size.y *= picture.y / picture.x;
    // Has to come before Move, which needs velocity and gravity in the units of the world.
    if (settings.space == Space::World) PlaceInWorld(particle, age);

    Move(particle, age);
    if (particle.age < particle.life) particles.push_back(particle);
}

void ParticleSystem::PlaceInWorld(Particle& particle, float age) const {
    Affine atBirth = GetNode().ToWorld();
    // If the node went from x = 10 to 20 in a frame of 0.1, a particle aged 0.025 is born at 17.5.
    // Only the origin is blended; turn and scale are the present ones.
    if (lastOrigin && age > 0) atBirth.origin = Lerp(atBirth.origin, *lastOrigin, age / Clock::Delta());

    // One factor for both axes: scales of 2 and 8 give 4. Gravity takes only this factor, so it
    // keeps its direction however the node is turned.
    const float scale = std::sqrt(std::abs(atBirth.Determinant()));
    particle.position = atBirth.MapPoint(particle.position);
    particle.velocity = atBirth.MapVector(particle.velocity);
    particle.gravity *= scale;
    particle.size *= scale;
    if (!settings.faceVelocity) particle.rotation += DegreesOf(atBirth.xAxis);
}

void ParticleSystem::Move(Particle& particle, float seconds) const {
    const Vec2 before = particle.velocity;
    particle.velocity = (before + particle.gravity * seconds) * std::exp(-settings.drag * seconds);
    // Uses the mean of the old and new velocity, which is exact under gravity alone: from rest at
    // -10, one second moves it by -5, in one step or in many.
    particle.position += (before + particle.velocity) * (seconds / 2);
    particle.rotation += particle.spin * seconds;
    particle.age += seconds;
}

// Draws a number even when both ends are equal.
float ParticleSystem::Pick(ParticleSettings::Range range) {
    return Lerp(range.min, range.max, random.Value());
}

} // namespace varelon
