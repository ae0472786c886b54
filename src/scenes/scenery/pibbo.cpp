/*
 * Puts a figure together from turning parts and moves it with two clips that take turns without
 * end. Pibbo builds the node tree, hands its moving nodes to Waving and Hopping in a Rig, and
 * links the two states both ways. Each clip starts and ends in the same rest pose, arms down, eyes
 * open and scale 1, so neither jumps into the other; changed end keys must keep to it.
 */
#include "scenes/scenery/pibbo.h"

namespace varelon {
namespace {

constexpr float kBodyHeight = 238;
constexpr float kArmsDown = -42;

/// A part that turns about the pivot of its sprite, which is put at that point of its parent.
Widget<Image> Part(Kit& kit, std::string sprite, Vec2 position) {
    const auto part = kit.Picture(std::move(sprite));
    part->GetRect().SetPivot(part->sprite.Pivot()).SetAnchoredPosition(position);
    return part;
}

// The flip sits on a box around the part, so the part keeps its own place and angles: an arm at x
// 178 shows at -178, and the same angle raises either arm.
Widget<> Mirrored(Kit& kit, Node& part) {
    const auto mirror = kit.Box("Mirrored").Add(part);
    mirror.GetNode().SetScale(Vec2(-1, 1));
    return mirror;
}

struct Rig {
    /// All but his shadow; it squashes towards the ground.
    Node& figure;
    Node& shadow;
    Node& body;
    Node& sprout;
    Node& wavingArm;
    Node& otherArm;
    Node& eyes;
    Node& shutEyes;
};

// Both pictures swap at the same moments, so one pair of eyes is in view throughout. From 2.9 to
// 3.02 makes a blink; the hop keeps them shut for a second.
void ShutEyes(AnimationClip& clip, const Rig& rig, float from, float to) {
    clip.Hide(rig.eyes, from).Show(rig.shutEyes, from).Show(rig.eyes, to).Hide(rig.shutEyes, to);
}

AnimationClip Waving(const Rig& rig) {
    AnimationClip clip;
    clip.Stretch(
        rig.figure,
        {{0, {1, 1}}, {0.9f, {0.98f, 1.03f}}, {1.8f, {1, 1}}, {2.7f, {0.98f, 1.03f}}, {3.6f, {1, 1}}});
    clip.Rotation(rig.body, {{0.3f, 0}, {0.8f, 5}, {2.2f, 4}, {2.8f, 0}});
    clip.Rotation(rig.sprout, {{0, 0}, {0.6f, -9}, {1.3f, 7}, {2.1f, -5}, {2.9f, 4}, {3.6f, 0}});
    clip.Rotation(rig.wavingArm, {{0.3f, kArmsDown},
                                  {0.7f, 52},
                                  {0.95f, 18},
                                  {1.2f, 52},
                                  {1.45f, 18},
                                  {1.7f, 52},
                                  {2.1f, 44},
                                  {2.6f, kArmsDown}});
    ShutEyes(clip, rig, 2.9f, 3.02f);
    return clip;
}

AnimationClip Hopping(const Rig& rig) {
    constexpr float kLeaves = 0.55f;
    constexpr float kPeak = 0.82f;
    constexpr float kLands = 1.08f;
    const Keyframes<float> cheer{{0.2f, kArmsDown}, {0.5f, -58}, {kPeak, 48}, {1.5f, kArmsDown}};

    AnimationClip clip;
    // Ease::Out slows the rise and Ease::In speeds the fall, as gravity would. The shadow is keyed
    // to the same three times, so a change to one must be made to the other.
    clip.Position(rig.figure, {{kLeaves, {0, 0}}, {kPeak, {0, 96}, Ease::Out}, {kLands, {0, 0}, Ease::In}});
    clip.Stretch(rig.figure, {{0.2f, {1, 1}},
                              {0.5f, {1.1f, 0.86f}},
                              {0.64f, {0.93f, 1.09f}},
                              {kLands, {0.98f, 1.03f}},
                              {1.17f, {1.11f, 0.87f}, Ease::Out},
                              {1.7f, {1, 1}, Ease::Spring}});
    clip.Scale(rig.shadow, {{kLeaves, 1}, {kPeak, 0.75f, Ease::Out}, {kLands, 1, Ease::In}});
    clip.Rotation(rig.sprout, {{0.5f, 0}, {0.7f, -18}, {kLands, 12}, {1.25f, -14}, {1.9f, 0, Ease::Spring}});
    clip.Rotation(rig.wavingArm, cheer).Rotation(rig.otherArm, cheer);
    ShutEyes(clip, rig, 0.4f, 1.4f);
    // The last key is at 1.9 seconds, so he rests for half a second before Wave takes over.
    return clip.Lasting(2.4f);
}

} // namespace

Widget<> Pibbo(Kit& kit) {
    const auto wavingArm = Part(kit, "pibbo/arm", {178, -36});
    const auto otherArm = Part(kit, "pibbo/arm", {178, -36});
    // Waving has no keys for this arm, so without this it would stay unturned until the first hop.
    otherArm.GetNode().SetRotation(kArmsDown);
    const auto eyes = Part(kit, "pibbo/eyes", {0, 10});
    const auto shutEyes = Part(kit, "pibbo/eyes-shut", {0, 10}).Hidden();
    const auto sprout = Part(kit, "pibbo/sprout", {0, 180});

    const auto body = kit.Box("Body").At(Align::kCenter, {0, kBodyHeight});
    body.Add(wavingArm, Mirrored(kit, otherArm), Part(kit, "pibbo/body", {0, 0}), eyes, shutEyes, sprout);

    const auto figure = kit.Box("Figure");
    figure.Add(Part(kit, "pibbo/foot", {90, 28}), Mirrored(kit, Part(kit, "pibbo/foot", {90, 28})), body);

    const auto shadow = Part(kit, "pibbo/shadow", {0, -2});
    const auto pibbo = kit.Box("Pibbo").Add(shadow, figure);

    const Rig rig{figure, shadow, body, sprout, wavingArm, otherArm, eyes, shutEyes};
    auto& animator = pibbo.GetNode().Add<Animator>();
    animator.AddState("Wave", Waving(rig));
    animator.AddState("Hop", Hopping(rig));
    animator.AddTransition({.from = "Wave", .to = "Hop", .atEnd = true});
    animator.AddTransition({.from = "Hop", .to = "Wave", .atEnd = true});
    return pibbo;
}

} // namespace varelon
