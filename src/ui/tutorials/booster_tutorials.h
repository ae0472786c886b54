#pragma once

#include "ui/tutorials/tutorial_event.h"

#include <memory>
#include <string>

// The tutorials that lead the player to a booster of the level's bar and then to its target.
namespace varelon {

/// Shows itself with every board cell closed, and ends at the first press of a lifted control.
class PokeAZuviSelectTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

private:
    std::unique_ptr<Owner> listening;

public:
    BOOST_DESCRIBE_CLASS(PokeAZuviSelectTutorial, (TutorialEvent), (), (), ())
};

/// Waits some moves into the level, until the player owns the booster; then opens the booster bar for it and
/// hands over to its dialog.
class PokeAZuviTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

    /// The booster's item id.
    std::string ItemID;
    std::string DialogID;
    /// Board animations to wait before the booster is looked for.
    int WaitTurns = 3;
    int turnsToWait = 0;

private:
    void OnAnimationComplete();

    std::unique_ptr<Owner> listening;

public:
    BOOST_DESCRIBE_CLASS(PokeAZuviTutorial, (TutorialEvent), (ItemID, DialogID, WaitTurns), (), ())
};

} // namespace varelon
