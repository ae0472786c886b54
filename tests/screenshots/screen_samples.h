#pragma once

namespace varelon {

class GameDriver;

/// The loading overlay over the title, as while something loads.
void ShowLoadingOverlay(GameDriver& game);

/// A dialog with two options, over the title and the loading overlay.
void ShowDialog(GameDriver& game);

/// The two plain panels, as the screen controller makes them on demand.
void ShowLoaderPanel(GameDriver& game);
void ShowPromptPanel(GameDriver& game);

} // namespace varelon
