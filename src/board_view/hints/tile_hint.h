#pragma once

#include "core/collections/object_pool.h"
#include "core/math/int2.h"
#include "platform/engine/component.h"

namespace varelon {

/// A marker on a cell that shows itself when its countdown runs out.
class TileHint final : public Component {
public:
    explicit TileHint(Node& display);

    void SetPosition(Int2 cell);
    void SetActivationTime(float timeout);
    void Activate();
    void Deactivate();

private:
    void Update() override;

    Node& display;
    float t = 0;
};

using TileHintPool = ObjectPool<TileHint*>;

} // namespace varelon
