#pragma once

#include "platform/engine/animation/keyframes.h"
#include "platform/library/callback.h"
#include "platform/library/color.h"

#include <functional>
#include <vector>

namespace varelon {

class Node;

/// What one state of an Animator does. Times are in seconds, and it lasts until the latest of them.
/// Whatever it has no track for stays as it is, and a track whose target is gone does nothing.
///
///     AnimationClip()
///         .Show(dialog)
///         .Scale(dialog, {{0, 0.8f}, {0.3f, 1, Ease::OutBack}})
///         .Value({group, &UiGroup::SetAlpha}, {{0, 0}, {0.15f, 1}})
///         .Call(0.3f, {panel, &RewardsPanel::OnOpenReady})
class AnimationClip {
public:
    AnimationClip& Position(Node& node, Keyframes<Vec2> keys);
    AnimationClip& Scale(Node& node, Keyframes<float> keys);
    /// Scales width and height apart.
    AnimationClip& Stretch(Node& node, Keyframes<Vec2> keys);
    /// Degrees, counter-clockwise.
    AnimationClip& Rotation(Node& node, Keyframes<float> keys);
    AnimationClip& Value(Callback<void(float)> set, Keyframes<float> keys);
    AnimationClip& Tint(Callback<void(Color)> set, Keyframes<Color> keys);

    /// Activates or deactivates the node from that time on. It may be the animator's own.
    AnimationClip& Show(Node& node, float time = 0);
    AnimationClip& Hide(Node& node, float time = 0);
    /// As Show, and the node is deactivated again when the state is left.
    AnimationClip& ShowUntilLeft(Node& node, float time = 0);

    /// Calls back once each time that the clip passes that time, however long the frame, with the clip posed
    /// there.
    AnimationClip& Call(float time, Callback<> event);

    /// Makes it at least so long.
    AnimationClip& Lasting(float seconds);
    AnimationClip& Loop();

    float Length() const {
        return length;
    }

private:
    friend class Animator;

    struct Switch {
        float time = 0;
        Handle<Node> node;
        bool active = false;
    };

    struct TimedEvent {
        float time = 0;
        Callback<> call;
    };

    template <class T>
    AnimationClip& AddTrack(Callback<void(T)> set, Keyframes<T> keys);
    AnimationClip& AddSwitch(const Switch& added);

    void Pose(float time) const;
    void Leave() const;

    std::vector<std::function<void(float time)>> tracks;
    std::vector<Switch> switches;
    std::vector<Handle<Node>> hiddenOnLeaving;
    std::vector<TimedEvent> events;
    float length = 0;
    bool loops = false;
};

} // namespace varelon
