#pragma once

#include "platform/device/system_language.h"
#include "platform/library/callback.h"

namespace varelon {

/// What the localiser needs of the player's record, which belongs to the backend.
class IPlayerLanguage {
public:
    /// What a record holds until a language is chosen.
    static constexpr SystemLanguage kNotChosen{0};

    virtual ~IPlayerLanguage() = default;

    /// Whether a valid record has arrived.
    virtual bool IsLoggedIn() const = 0;

    /// Writes the record's language, unless it has that one already. Only while logged in.
    virtual void SetLanguagePreference(SystemLanguage language) = 0;

    /// Calls back with the record's language whenever a `PlayerUpdated` message is delivered.
    virtual void ListenForLanguage(Callback<void(SystemLanguage)> listener) = 0;
};

} // namespace varelon
