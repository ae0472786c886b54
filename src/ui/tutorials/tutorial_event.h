#pragma once

#include "board/hints/match_hint.h"
#include "board/tiles/tile_type.h"
#include "content/assets/asset_data.h"
#include "content/assets/asset_link.h"
#include "content/tile_color.h"
#include "core/input/touch_info.h"
#include "core/math/int2.h"
#include "platform/engine/bundles/asset.h"
#include "platform/library/geometry.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace varelon {

class IPuzzleTile;
class PuzzleGrid;
class TutorialDisplay;
class TutorialFocusRuntime;

/// One tutorial: a data asset that the tutorial display hands control to. From then on the event decides
/// when its condition holds, what the display draws for it, what it waits for, and when it ends, which it
/// does through its own `Dismiss`: `Dismiss(false)` is a success, and marks it seen; `Dismiss(true)` ends it
/// by force, and it is offered again later.
///
/// One object serves every use of its asset, so the run-time fields belong to the run that is under way.
class TutorialEvent : public Asset {
public:
    enum class TutorialState : std::uint8_t { WaitingForTrigger = 0, WaitingForDismiss = 1 };

    /// Something that the display draws: whether, which way it points, and where. For the board, x and y
    /// of a position are a cell.
    struct TutorialElement {
        bool IsUsed = false;
        SwipeDirection Direction = SwipeDirection::None;
        std::vector<Vec3> Positions;
    };

    /// What a board tutorial expects to find at one cell.
    struct TileSituation {
        Vec2 Position{};
        /// `All` takes any colour.
        TileColor Color = TileColor::All;
        /// `Any` takes any kind.
        TileType SpecialTile = TileType::Any;
        /// `Any` takes a tile with or without a decorator; `None` demands none.
        TileDecoratorType TileDecorator = TileDecoratorType::Any;
        /// Always compared: `None` demands a bare cell, `Any` some decorator on it.
        GridDecoratorType GridDecorator = GridDecoratorType::None;
    };

    virtual void PrepareToTrigger(TutorialDisplay& display);
    virtual bool CheckTrigger(TutorialDisplay& display);
    virtual void PrepareToDismiss();
    virtual bool CheckDismiss();
    /// Undoes what the event set up, reports `TutorialComplete`, and asks for `NextTutorial` after a success.
    virtual void Dismiss(bool forceClose);
    virtual bool IsTargetTile(const IPuzzleTile& tile, const PuzzleGrid& puzzleGrid) const;

    void SetTutorialDisplay(TutorialDisplay* display);
    /// The display that runs it, while it runs.
    TutorialDisplay* Display() const;
    /// Prepared and not yet dismissed. A run reports its end once, however often it is dismissed.
    bool IsRunning() const {
        return running;
    }

    /// Valid, and in the cone below `start` into which a tile made there could fall: no higher than it, and
    /// no more columns aside than rows down.
    static bool IsPossibleDropPosition(const IPuzzleTile& tile, Int2 start);

    bool UseDarkOverlay = false;
    bool UseFullScreenButton = false;
    TutorialElement Hand;
    TutorialElement Arrow;
    TutorialElement GridOverlay;
    /// Asked for after a success; empty for none.
    std::string NextTutorial;
    /// While it is active, a dialog on screen leaves the board's input open.
    bool RequiresGridInput = false;

    TutorialState State = TutorialState::WaitingForTrigger;

protected:
    /// A fresh owner for one group of a run's listeners; resetting it ends them all.
    static Owner& Listen(std::unique_ptr<Owner>& group);
    /// Turns the story dialog's dimmer on or off, where the display has a dialog display.
    static void ShowDialogDimmer(TutorialDisplay* display, bool show);
    /// The backpack record lists the item with a count above zero.
    static bool BackpackHolds(const TutorialDisplay& display, const std::string& itemID);
    /// The map screen goes on with its own sequence, which the tutorial stood in for; without a map screen
    /// there is none to go on with.
    static void HandBackToMap(TutorialDisplay& display);

private:
    Handle<TutorialDisplay> tutorialDisplay;
    bool running = false;

public:
    BOOST_DESCRIBE_CLASS(TutorialEvent, (Asset),
                         (UseDarkOverlay, UseFullScreenButton, Hand, Arrow, GridOverlay, NextTutorial,
                          RequiresGridInput),
                         (), ())
};
BOOST_DESCRIBE_STRUCT(TutorialEvent::TutorialElement, (), (IsUsed, Direction, Positions))
BOOST_DESCRIBE_STRUCT(TutorialEvent::TileSituation, (),
                      (Position, Color, SpecialTile, TileDecorator, GridDecorator))

/// Shows itself and waits until the player presses the focused control whose index it names.
class PressButtonTutorial : public TutorialEvent {
public:
    void PrepareToTrigger(TutorialDisplay& display) override;
    void Dismiss(bool forceClose) override;

    int targetButtonIndex = 0;

private:
    void OnButtonClicked(const TutorialFocusRuntime& focus);

    std::unique_ptr<Owner> listening;

public:
    BOOST_DESCRIBE_CLASS(PressButtonTutorial, (TutorialEvent), (targetButtonIndex), (), ())
};

/// The asset of one tutorial: its GUID is the tutorial's id, and its object the event that runs it.
class TutorialData final : public AssetData<AssetLink<TutorialEvent>> {};
BOOST_DESCRIBE_STRUCT(TutorialData, (AssetData<AssetLink<TutorialEvent>>), ())

} // namespace varelon
