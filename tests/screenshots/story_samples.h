#pragma once

namespace varelon {

class GameDriver;

/// The story panel on its first chapter, with the first episode bought.
void ShowStoryPanel(GameDriver& game);

/// Pibbo over the story panel, telling how tickets open its episodes.
void ShowStoryTickets(GameDriver& game);

/// The same panel turned to the second chapter.
void ShowStorySecondChapter(GameDriver& game);

/// An episode's dialog on the map, past its title: two of the cast, one of them speaking.
void ShowDialogOnMap(GameDriver& game);

/// A dialog over a level's board, with its episode title coming in.
void ShowDialogOnBoard(GameDriver& game);

/// The story panel, and a dialog's longest line, in French.
void ShowStoryPanelInFrench(GameDriver& game);
void ShowDialogInFrench(GameDriver& game);

} // namespace varelon
