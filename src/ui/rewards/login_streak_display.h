#pragma once

#include "platform/engine/component.h"
#include "platform/library/handle.h"

#include <vector>

namespace varelon {

class LocalizedString;

/// One day of the login streak: its number, and a closed and an open look.
class LoginStreakBox final : public Component {
public:
    /// Days count from 0 here and from 1 on the label.
    void SetDay(int day);
    /// Shows the open look at once, without its opening.
    void SetOpen(bool open);
    /// Opens with its animation.
    void OpenAnimation();

    Handle<LocalizedString> label;
    Handle<Node> closedState;
    Handle<Node> openState;

private:
    Sequence Opening();
};

/// The row of day boxes that the daily gift shows inside the rewards panel: the days already claimed are
/// open, and today's opens as the panel shows the streak.
class LoginStreakDisplay final : public Component {
public:
    void Initialize(int currentStreak);
    /// A second later, today's box opens.
    void OpenCurrentBox();

    std::vector<Handle<LoginStreakBox>> boxes;

private:
    int _streak = 0;
};

} // namespace varelon
