#pragma once

#include "platform/engine/component.h"

namespace varelon {

class IMetadataHandler;

/// Shows or hides its node as it starts, by whether the player's privacy answers make them a child.
class AgeRestrictedObject final : public Component {
public:
    explicit AgeRestrictedObject(IMetadataHandler& metadataHandler);

    bool stateWhenChild = false;
    bool stateWhenAdult = true;

private:
    void Start() override;

    IMetadataHandler& metadataHandler;
};

} // namespace varelon
