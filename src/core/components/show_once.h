#pragma once

#include "platform/engine/node.h"

namespace varelon {

/// Once its node has been hidden, it stays hidden when its parent is shown again.
class ShowOnce final : public Component {
private:
    void OnDisable() override {
        GetNode().SetActive(false);
    }
};

} // namespace varelon
