#pragma once

#include "ui/tutorials/tutorial_event.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The tutorials that guide one move on the live board: a match, a special tile to use, a pair of specials
// to combine, a tile to tap. Each opens only the cells it is about, shows the hand over them, and ends when
// the player acts.
namespace varelon {

/// What the match, level and use tutorials share: they wait for the board to come to rest, look for their
/// place on it, show it, and succeed as soon as the player moves.
class GuidedMoveTutorial : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

protected:
    /// Whether the board now has what the tutorial teaches.
    virtual bool ConditionHolds(TutorialDisplay& display) = 0;
    /// Lays out what the display draws and opens the cells; false when it finds no place.
    virtual bool SetUp(TutorialDisplay& display) = 0;
    /// Whether the board coming to rest again while the player is shown the move counts as done.
    virtual bool RestEndsWithSuccess() const = 0;
    /// Whether the dialog's dimmer comes back as the tutorial ends.
    virtual bool RestoresDialogDimmer() const {
        return false;
    }

    /// Opens only these cells to the player's fingers, over a dialog too.
    void OpenCells(std::vector<Int2> cells);

private:
    void OnAnimationBegan();
    void OnAnimationEnded();

    std::unique_ptr<Owner> listening;

public:
    BOOST_DESCRIBE_CLASS(GuidedMoveTutorial, (TutorialEvent), (), (), ())
};

/// A match on a board that is laid out for it: once every listed cell holds what it expects, the player may
/// touch only the allowed cells. The drawn elements are the asset's own.
class MatchThreeTutorial final : public GuidedMoveTutorial {
public:
    std::vector<TileSituation> Situations;
    std::vector<Vec2> AllowedInputs;

protected:
    bool ConditionHolds(TutorialDisplay& display) override;
    bool SetUp(TutorialDisplay& display) override;
    bool RestEndsWithSuccess() const override {
        return false;
    }

public:
    BOOST_DESCRIBE_CLASS(MatchThreeTutorial, (GuidedMoveTutorial), (Situations, AllowedInputs), (), ())
};

/// A board tutorial that the turn cycle may offer on its own during play. It starts with a story dialog,
/// whose lines then ask for the tutorial itself, and it fires only where the board shows a move it teaches:
/// the hand strokes that move, and only its two cells take a touch.
class OrganicLevelTutorial : public GuidedMoveTutorial {
public:
    /// The move on the board that this tutorial would teach now; none when the board has none.
    virtual std::optional<MatchHint> GetTriggerHint(TutorialDisplay& display);
    /// True exactly when the board shows a move to teach.
    bool CheckTrigger(TutorialDisplay& display) override;

    /// The dialog that leads into it; empty for none.
    std::string StartDialog;

protected:
    bool ConditionHolds(TutorialDisplay& display) override;
    bool SetUp(TutorialDisplay& display) override;
    bool RestEndsWithSuccess() const override {
        return true;
    }

public:
    BOOST_DESCRIBE_CLASS(OrganicLevelTutorial, (GuidedMoveTutorial), (StartDialog), (), ())
};

/// Uses a special tile that a match has just made, next to a tile that it can swap with.
class UseSpecialTutorial : public GuidedMoveTutorial {
public:
    /// The tiles to open for a special: the tile alone, or with its partners.
    virtual std::vector<IPuzzleTile*> GetTutorialTiles(IPuzzleTile& tile, const PuzzleGrid& grid) const;

    /// Where the special was made; it is looked for in the cone below. Written by the start tutorial.
    Int2 TargetPos;

protected:
    bool ConditionHolds(TutorialDisplay& /*display*/) override {
        return true;
    }
    bool SetUp(TutorialDisplay& display) override;
    bool RestEndsWithSuccess() const override {
        return true;
    }
    bool RestoresDialogDimmer() const override {
        return true;
    }

public:
    BOOST_DESCRIBE_CLASS(UseSpecialTutorial, (GuidedMoveTutorial), (), (), ())
};

/// A Mirrax (the tile that turns a colour) beside a plain tile of another colour.
class UseMirraxTutorial final : public UseSpecialTutorial {
public:
    bool IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const override;
    std::vector<IPuzzleTile*> GetTutorialTiles(IPuzzleTile& tile, const PuzzleGrid& grid) const override;

    BOOST_DESCRIBE_CLASS(UseMirraxTutorial, (UseSpecialTutorial), (), (), ())
};

/// A Poof (the tile that clears a colour) beside any plain tile.
class UsePoofTutorial final : public UseSpecialTutorial {
public:
    bool IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const override;
    std::vector<IPuzzleTile*> GetTutorialTiles(IPuzzleTile& tile, const PuzzleGrid& grid) const override;

    BOOST_DESCRIBE_CLASS(UsePoofTutorial, (UseSpecialTutorial), (), (), ())
};

/// Runs between a match that makes a special and the tutorial that uses it: once the board and any charm
/// have settled, it finds the special the match made and passes its cell on, with a dialog that leads to the
/// use tutorial. Finding none, it still succeeds, quietly.
class SpecialStartTutorial : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

    std::string Dialog;
    /// Where the match was made. Written by the match tutorial.
    Int2 TargetPos;
    bool isWaitingForCharmEffect = false;

protected:
    /// The use tutorial that takes the special's cell.
    virtual UseSpecialTutorial* UseTutorial() const = 0;

private:
    void ContinueOrEnd();

    std::unique_ptr<Owner> listening;

public:
    BOOST_DESCRIBE_CLASS(SpecialStartTutorial, (TutorialEvent), (Dialog), (), ())
};

class UseMirraxStartTutorial final : public SpecialStartTutorial {
public:
    bool IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const override;

    /// The `UseMirraxTutorial` asset.
    std::shared_ptr<TutorialData> UseMirrax;

protected:
    UseSpecialTutorial* UseTutorial() const override;

public:
    BOOST_DESCRIBE_CLASS(UseMirraxStartTutorial, (SpecialStartTutorial), (UseMirrax), (), ())
};

class UsePoofStartTutorial final : public SpecialStartTutorial {
public:
    bool IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& grid) const override;

    /// The `UsePoofTutorial` asset.
    std::shared_ptr<TutorialData> UsePoof;

protected:
    UseSpecialTutorial* UseTutorial() const override;

public:
    BOOST_DESCRIBE_CLASS(UsePoofStartTutorial, (SpecialStartTutorial), (UsePoof), (), ())
};

/// Teaches making a Mirrax: a move that matches six or more.
class MatchMirraxTutorial final : public OrganicLevelTutorial {
public:
    std::optional<MatchHint> GetTriggerHint(TutorialDisplay& display) override;

    /// The `UseMirraxStartTutorial` asset, which learns where the match was made.
    std::shared_ptr<TutorialData> UseMirraxStart;

    BOOST_DESCRIBE_CLASS(MatchMirraxTutorial, (OrganicLevelTutorial), (UseMirraxStart), (), ())
};

/// Teaches making a Poof: five in a straight line.
class MatchPoofTutorial final : public OrganicLevelTutorial {
public:
    std::optional<MatchHint> GetTriggerHint(TutorialDisplay& display) override;

    /// The `UsePoofStartTutorial` asset, which learns where the match was made.
    std::shared_ptr<TutorialData> UsePoofStart;

    BOOST_DESCRIBE_CLASS(MatchPoofTutorial, (OrganicLevelTutorial), (UsePoofStart), (), ())
};

/// Teaches swapping two specials that lie side by side.
class UseDoubleSpecialTutorial final : public OrganicLevelTutorial {
public:
    std::optional<MatchHint> GetTriggerHint(TutorialDisplay& display) override;

    BOOST_DESCRIBE_CLASS(UseDoubleSpecialTutorial, (OrganicLevelTutorial), (), (), ())
};

/// Shows itself over the board, with every tile open to a tap, and ends at the first tap on a tile: the
/// target of a booster that waits for one.
class PokeAZuviTargetTutorial final : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

private:
    std::unique_ptr<Owner> listening;

public:
    BOOST_DESCRIBE_CLASS(PokeAZuviTargetTutorial, (TutorialEvent), (), (), ())
};

} // namespace varelon
