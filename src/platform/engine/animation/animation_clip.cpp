/*
 * Collects tracks, switches and timed events through chained calls and applies them to their
 * targets at a given time. The builders of content end in AddTrack, AddSwitch or Call, which also
 * stretch the clip to reach the last time they were given. Pose depends on these lists and the
 * time passed in, not on earlier poses. Events are merely kept in order here; the animator calls
 * them.
 */
#include "platform/engine/animation/animation_clip.h"

#include "platform/engine/node.h"

#include <algorithm>
#include <stdexcept>

namespace varelon {
namespace {

template <class Timed>
void InsertByTime(std::vector<Timed>& list, const Timed& added) {
    // An equal time goes behind those already there, so of two switches for one node at 0.3 the
    // one added later wins in Pose.
    list.insert(std::ranges::upper_bound(list, added.time, {}, &Timed::time), added);
}

} // namespace

template <class T>
AnimationClip& AnimationClip::AddTrack(Callback<void(T)> set, Keyframes<T> keys) {
    if (keys.empty() || !std::ranges::is_sorted(keys, {}, &Keyframe<T>::time)) {
        throw std::invalid_argument("A track needs at least one key, and its keys in order of time.");
    }

    // Must come before the move below, after which `keys` can no longer be relied on.
    Lasting(keys.back().time);
    tracks.emplace_back(
        [set = std::move(set), keys = std::move(keys)](float time) { set(ValueAt(keys, time)); });
    return *this;
}

AnimationClip& AnimationClip::Position(Node& node, Keyframes<Vec2> keys) {
    return AddTrack<Vec2>({node, [&node](Vec2 position) { node.SetPosition(position); }}, std::move(keys));
}

AnimationClip& AnimationClip::Scale(Node& node, Keyframes<float> keys) {
    return Value({node, [&node](float scale) { node.SetScale(scale); }}, std::move(keys));
}

AnimationClip& AnimationClip::Stretch(Node& node, Keyframes<Vec2> keys) {
    return AddTrack<Vec2>({node, [&node](Vec2 scale) { node.SetScale(scale); }}, std::move(keys));
}

AnimationClip& AnimationClip::Rotation(Node& node, Keyframes<float> keys) {
    return Value({node, [&node](float degrees) { node.SetRotation(degrees); }}, std::move(keys));
}

AnimationClip& AnimationClip::Value(Callback<void(float)> set, Keyframes<float> keys) {
    return AddTrack(std::move(set), std::move(keys));
}

AnimationClip& AnimationClip::Tint(Callback<void(Color)> set, Keyframes<Color> keys) {
    return AddTrack(std::move(set), std::move(keys));
}

AnimationClip& AnimationClip::Show(Node& node, float time) {
    return AddSwitch({time, node, true});
}

AnimationClip& AnimationClip::Hide(Node& node, float time) {
    return AddSwitch({time, node, false});
}

AnimationClip& AnimationClip::ShowUntilLeft(Node& node, float time) {
    // Kept apart from the switch, so the node is deactivated even when the state is left before
    // `time` is reached.
    hiddenOnLeaving.emplace_back(node);
    return Show(node, time);
}

AnimationClip& AnimationClip::AddSwitch(const Switch& added) {
    InsertByTime(switches, added);
    return Lasting(added.time);
}

AnimationClip& AnimationClip::Call(float time, Callback<> event) {
    InsertByTime(events, {time, std::move(event)});
    return Lasting(time);
}

AnimationClip& AnimationClip::Lasting(float seconds) {
    length = std::max(length, seconds);
    return *this;
}

AnimationClip& AnimationClip::Loop() {
    loops = true;
    return *this;
}

void AnimationClip::Pose(float time) const {
    // Tracks go first, so a node that is activated below already has the values of this time.
    for (const auto& track : tracks) {
        track(time);
    }

    // Only a node's latest switch counts, or it would be disabled and enabled again in every frame.
    const auto reached = std::ranges::upper_bound(switches, time, {}, &Switch::time);
    // With Show at 0 and Hide at 0.5, time 0.7 reaches both and only Hide acts; time 0.2 reaches
    // Show alone.
    for (auto due = switches.begin(); due != reached; ++due) {
        const bool isLatest = std::ranges::find(std::next(due), reached, due->node, &Switch::node) == reached;
        if (isLatest && due->node) due->node->SetActive(due->active);
    }
}

void AnimationClip::Leave() const {
    for (const Handle<Node>& node : hiddenOnLeaving) {
        if (node) node->SetActive(false);
    }
}

} // namespace varelon
