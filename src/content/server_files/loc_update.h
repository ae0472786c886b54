#pragma once

#include "platform/device/system_language.h"
#include "platform/library/bytes.h"

namespace varelon {

/// A language table from the server.
struct LocUpdate {
    /// Unknown stands for no table.
    SystemLanguage language = SystemLanguage::Unknown;
    /// As LanguageData reads them.
    Bytes locData;
    /// False for a stored copy that has not been checked against the server yet.
    bool upToDate = false;
};

} // namespace varelon
