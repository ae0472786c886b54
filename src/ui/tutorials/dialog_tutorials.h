#pragma once

#include "ui/tutorials/tutorial_event.h"

#include <cstdint>
#include <memory>
#include <string>

// The tutorials that teach through a story dialog: some end as soon as their condition is asked and hand
// over to their dialog, others wait for a moment of play or for the dialog to close.
namespace varelon {

/// Ends at once: with success when its condition holds, and then its dialog is shown; by force when it does
/// not, so that it is offered again. This one has no condition, and shows its dialog only in a level that is
/// ready for a board tutorial; the others of the family have a condition and always show theirs.
class StartDialogTutorial : public TutorialEvent {
public:
    StartDialogTutorial() = default;

    void PrepareToTrigger(TutorialDisplay& display) override;

    /// The dialog shown after a success.
    std::string Dialog;

protected:
    /// What a tutorial of the family does besides ending by force when its condition does not hold.
    enum class WhenUnmet : std::uint8_t {
        Nothing,
        /// It stood in for the map's own sequence, which now goes on as it would have.
        HandBackToMap,
    };
    explicit StartDialogTutorial(WhenUnmet whenUnmet) : hasCondition(true), whenUnmet(whenUnmet) {}

    /// After the success, before the dialog.
    virtual void OnMet(TutorialDisplay& /*display*/) {}

    /// The map screen is there and its chosen level is this one.
    static bool MapSelects(TutorialDisplay& display, const std::string& puzzle);

private:
    bool hasCondition = false;
    WhenUnmet whenUnmet = WhenUnmet::Nothing;

public:
    BOOST_DESCRIBE_CLASS(StartDialogTutorial, (TutorialEvent), (Dialog), (), ())
};

/// On the level-start panel of one level, once the player owns the booster it is about.
class BoosterTutorial final : public StartDialogTutorial {
public:
    BoosterTutorial() : StartDialogTutorial(WhenUnmet::Nothing) {}

    bool CheckTrigger(TutorialDisplay& display) override;

    std::string RequiredBooster;
    std::string RequiredPuzzle;

    BOOST_DESCRIBE_CLASS(BoosterTutorial, (StartDialogTutorial), (RequiredBooster, RequiredPuzzle), (), ())
};

/// On the map, while the player's next level is this one; otherwise the map goes on as it would.
class BundleTutorial final : public StartDialogTutorial {
public:
    BundleTutorial() : StartDialogTutorial(WhenUnmet::HandBackToMap) {}

    bool CheckTrigger(TutorialDisplay& display) override;

    std::string RequiredPuzzle;

    BOOST_DESCRIBE_CLASS(BundleTutorial, (StartDialogTutorial), (RequiredPuzzle), (), ())
};

/// When the hearts have run out and a video could bring one back.
class OutOfHeartsTutorial final : public StartDialogTutorial {
public:
    OutOfHeartsTutorial() : StartDialogTutorial(WhenUnmet::HandBackToMap) {}

    bool CheckTrigger(TutorialDisplay& display) override;

    BOOST_DESCRIBE_CLASS(OutOfHeartsTutorial, (StartDialogTutorial), (), (), ())
};

/// On the level-start panel of one level, when it may be played for a video.
class PlayWithAdTutorial final : public StartDialogTutorial {
public:
    PlayWithAdTutorial() : StartDialogTutorial(WhenUnmet::Nothing) {}

    bool CheckTrigger(TutorialDisplay& display) override;

    std::string RequiredPuzzle;

    BOOST_DESCRIBE_CLASS(PlayWithAdTutorial, (StartDialogTutorial), (RequiredPuzzle), (), ())
};

/// On the level-start panel of one level, once the player has the charm: chooses it for the level.
class SelectAbilityJewelTutorial final : public StartDialogTutorial {
public:
    SelectAbilityJewelTutorial() : StartDialogTutorial(WhenUnmet::Nothing) {}

    bool CheckTrigger(TutorialDisplay& display) override;

    /// A charm's id, as the team record lists it.
    std::string RequiredCharm;
    std::string RequiredPuzzle;
    /// The charm chosen for the level: a charm's id, which is what the level-start panel takes.
    std::string StartingCharm;

protected:
    void OnMet(TutorialDisplay& display) override;

public:
    BOOST_DESCRIBE_CLASS(SelectAbilityJewelTutorial, (StartDialogTutorial),
                         (RequiredCharm, RequiredPuzzle, StartingCharm), (), ())
};

/// While the daily gift is up and ready to be opened: hands over to its dialog. Otherwise the map goes on as
/// it would.
class DailyRewardTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    bool CheckTrigger(TutorialDisplay& display) override;

    std::string dialogID;

    BOOST_DESCRIBE_CLASS(DailyRewardTutorial, (TutorialEvent), (dialogID), (), ())
};

/// Shows its dialog, keeps the board still behind it, and succeeds as it closes.
class DialogTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void PrepareToDismiss() override;
    void Dismiss(bool forceClose) override;

    std::string Dialog;

private:
    std::unique_ptr<Owner> dialogListener;

public:
    BOOST_DESCRIBE_CLASS(DialogTutorial, (TutorialEvent), (Dialog), (), ())
};

/// Waits for the charm's first firing, lets its effect play out, then explains it in a dialog.
class BoonsparkTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

    std::string Dialog;

private:
    void OnCharmActivated();
    void OnEffectShown();

    std::unique_ptr<Owner> charmListener;
    std::unique_ptr<Owner> animationListener;
    std::unique_ptr<Owner> dialogListener;

public:
    BOOST_DESCRIBE_CLASS(BoonsparkTutorial, (TutorialEvent), (Dialog), (), ())
};

/// Waits for the enemy's first action that strikes the board, points at the cell it struck, and explains the
/// attack; once that dialog closes, a second one tells of the enemy's turn counter.
class BossAttackTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void PrepareToDismiss() override;
    void Dismiss(bool forceClose) override;

    std::string attackDialog;
    std::string turnsDialog;
    bool waitingForEnemyAction = false;

private:
    void OnEnemyAction(const std::vector<Int2>& targets);

    std::unique_ptr<Owner> enemyListener;
    std::unique_ptr<Owner> dialogListener;

public:
    BOOST_DESCRIBE_CLASS(BossAttackTutorial, (TutorialEvent), (attackDialog, turnsDialog), (), ())
};

} // namespace varelon
