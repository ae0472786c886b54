#pragma once

#include "platform/engine/component.h"

#include <string>
#include <vector>

namespace varelon {

/// Adds more scenes to the current one when it starts: it starts every load before it waits for any.
/// Nothing is announced.
class SubsceneLoader final : public Component {
public:
    explicit SubsceneLoader(std::vector<std::string> sceneNames = {}) : sceneNames(std::move(sceneNames)) {}

    std::vector<std::string> sceneNames;

private:
    void Start() override;
    Sequence LoadAll();
};

} // namespace varelon
