#pragma once

#include "platform/widgets/pointer/pointer_handlers.h"
#include "platform/widgets/ui_rect.h"

#include <optional>

namespace varelon {

enum class ScrollDirection { Vertical, Horizontal, Both };

/// What happens at the ends of the content.
enum class ScrollEnds { Elastic, Clamped, Unrestricted };

/// Moves a content rectangle inside its parent, the viewport, by drag and wheel, in real time.
/// Give the viewport a RectMask, and a graphic (a clear image will do) so that the gaps can be dragged too.
/// Code may move the content as well. Content smaller than the viewport rests where its pivot says.
/// Of nested views, a drag goes to the nearest that scrolls in its direction.
class ScrollView : public Component, public IDragHandler, public IWheelHandler {
public:
    explicit ScrollView(Handle<UiRect> content = {}, ScrollDirection direction = ScrollDirection::Vertical);

    /// The rectangle of the content's parent; null without either.
    UiRect* Viewport() const;

    /// From (0, 0), with the content's lower left corner in view, to (1, 1); beyond that while overstretched.
    Vec2 NormalizedPosition() const;

    /// Lays out first, so it may follow the filling of a list; and stops the movement.
    void SetNormalizedPosition(Axis axis, float position);

    /// Brings a rectangle of the content as near to the middle of the viewport as the ends allow, at once.
    void CenterOn(const UiRect& target);

    /// In the viewport's units a second.
    Vec2 Velocity() const {
        return velocity;
    }

    /// Also drops what is left of a turn of the wheel.
    void SetVelocity(Vec2 newVelocity);
    void StopMovement();

    bool IsDragging() const {
        return grip.has_value();
    }

    bool Catch() override;
    bool WantsDrag(Vec2 dragDirection) const override;
    void OnBeginDrag(const Pointer& pointer) override;
    void OnDrag(const Pointer& pointer) override;
    void OnEndDrag(const Pointer& pointer) override;
    bool OnWheel(Vec2 amount) override;

    Handle<UiRect> content;
    ScrollDirection direction;
    ScrollEnds ends = ScrollEnds::Elastic;
    bool inertia = true;

    /// With the normalised position, at most once a frame, whoever moved the content.
    Event<Vec2> scrolled;

protected:
    /// Coasts, springs back and raises `scrolled`. An override may leave it out to move the content itself.
    void LateUpdate() override;
    void OnDisable() override;

private:
    bool Scrolls(Axis axis) const;
    Vec2 OnScrolledAxes(Vec2 movement) const;
    /// The least and the greatest anchored position at which the content leaves no gap.
    Rect Travel() const;
    /// The nearest position that the ends allow the content to rest at.
    Vec2 WithinEnds(Vec2 position) const;
    void Coast(float seconds);
    void FollowWheel(float seconds);
    void AnnounceMovement();

    Vec2 velocity{};
    Vec2 wheelDistance{};
    /// During a drag: from the pointer to the content's position, were there no ends.
    std::optional<Vec2> grip;
    Vec2 announcedPosition{};
    Rect announcedTravel;
};

} // namespace varelon
