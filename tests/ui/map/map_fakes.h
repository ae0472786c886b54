#pragma once

#include "ui/map/map_services.h"

#include <string>
#include <utility>

namespace varelon {

/// The level that the board scene would play; nothing is loaded.
struct FakeLevelChoice final : ILevelChoice {
    void SetNextPuzzle(std::string puzzleID) override {
        next = std::move(puzzleID);
    }

    const std::string& NextPuzzle() const override {
        return next;
    }

    void LoadPuzzleImmediate(std::string, bool) override {}

    std::string next;
};

} // namespace varelon
