#pragma once

#include "core/saves/save_manager.h"
#include "platform/engine/component.h"

namespace varelon {

/// Writes the save files when the game goes to the background or quits.
class SaveOnQuit final : public Component {
private:
    void OnPause(bool paused) override {
        if (paused) SaveManager::WriteToDisk();
    }

    void OnQuit() override {
        SaveManager::WriteToDisk();
    }
};

} // namespace varelon
