#pragma once

#include "platform/engine/component.h"

namespace varelon {

/// A component with no behaviour, by design.
class TupleExtensions final : public Component {};

} // namespace varelon
