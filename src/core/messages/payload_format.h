#pragma once

#include "core/messages/payload.h"
#include "platform/library/text/format_value.h"

namespace varelon {

/// A payload as the parameter of a text. Numbers, texts, times, cells and the core's enumerations give their
/// value; any other payload gives the name of its type.
FormatValue ToFormatValue(const Payload& payload);

} // namespace varelon
