#pragma once

#include "platform/engine/component.h"

namespace varelon {

class AttributionService;

/// Starts install attribution under the game's registered application ids, when its object starts.
class AttributionManager final : public Component {
public:
    static constexpr const char* kAndroidAppId = "varelon.pomtrix";
    static constexpr const char* kIosAppId = "id7041902215";

    explicit AttributionManager(AttributionService& attribution) : attribution(attribution) {}

    void Initialize();

private:
    void Start() override {
        Initialize();
    }

    AttributionService& attribution;
};

} // namespace varelon
