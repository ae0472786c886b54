#pragma once

#include "platform/render/drawing/draw_state.h"

/// What draws over what in the UI layer, lowest first: a scene's own canvases (order 0), its panels, then
/// what the scene that lasts the run keeps over every scene. Panels that never show together may share an
/// order. The tutorials lift their elements between their dimmer and their pointers, around
/// `TutorialDisplay::kTutorialSortIndex`, over the map's panels and under the board's.
namespace varelon::Layers {

/// The board's score pop-ups: over its heads-up display, under everything else.
inline constexpr Sorting kScorePopUps{SortingLayer::UI, 10};

/// The developers' button on the map: over the map, under the tutorials' dimmer and every panel.
inline constexpr Sorting kDeveloperTools{SortingLayer::UI, 40};

// The map: over the map and its menu. The footer's panels open one at a time, beside the hearts; what they
// open goes over them, and the charm panels over the level-start panel and over one another, in the order a
// player goes through them.
inline constexpr Sorting kLevelStart{SortingLayer::UI, 60};
inline constexpr Sorting kPromotion{SortingLayer::UI, 63};
inline constexpr Sorting kHearts{SortingLayer::UI, 65};
inline constexpr Sorting kFooterPanels{SortingLayer::UI, 66};
inline constexpr Sorting kProfile{SortingLayer::UI, 67};
inline constexpr Sorting kItemStore{SortingLayer::UI, 67};
inline constexpr Sorting kSupport{SortingLayer::UI, 67};
inline constexpr Sorting kMoneyStore{SortingLayer::UI, 68};
inline constexpr Sorting kCredits{SortingLayer::UI, 68};
inline constexpr Sorting kOutOfHearts{SortingLayer::UI, 70};
/// Over the mailbox whose parcel gave them.
inline constexpr Sorting kRewards{SortingLayer::UI, 70};
inline constexpr Sorting kCharmSelection{SortingLayer::UI, 72};
inline constexpr Sorting kInventoryList{SortingLayer::UI, 74};
inline constexpr Sorting kCharmInformation{SortingLayer::UI, 76};

/// The title's sign-in, over the title's own canvas.
inline constexpr Sorting kLogin{SortingLayer::UI, 90};

// The board: over the board and its heads-up display.
/// The developers' strip: over the lessons' dimmer and pointers too, so that a lesson does not take the tools
/// out of reach; under the panels that end a level.
inline constexpr Sorting kDeveloperStrip{SortingLayer::UI, 85};
inline constexpr Sorting kLevelEnd{SortingLayer::UI, 90};
/// The out-of-moves and defeat panels.
inline constexpr Sorting kBoardPanels{SortingLayer::UI, 95};
inline constexpr Sorting kBuyBooster{SortingLayer::UI, 96};
inline constexpr Sorting kBoardMoneyStore{SortingLayer::UI, 97};

// The scene that lasts the run.
/// The screen controller's own panels.
inline constexpr Sorting kPanels{SortingLayer::UI, 100};
/// A story's dialog, over the panels that an episode is played from.
inline constexpr Sorting kStoryDialog{SortingLayer::UI, 120};
/// A lost connection covers every panel, and lets the loading overlay and a dialog through.
inline constexpr Sorting kConnectionCover{SortingLayer::UI, 150};
inline constexpr Sorting kLoadingOverlay{SortingLayer::UI, 200};
/// Dialogs, which must be answerable while something loads.
inline constexpr Sorting kDialogs{SortingLayer::UI, 300};
/// A full-screen ad, a network's or the developers' test ad, which can be answered wherever it was asked for.
inline constexpr Sorting kAds{SortingLayer::UI, 400};

} // namespace varelon::Layers
