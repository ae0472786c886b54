/*
 * Turns a payload of unknown type into a value for a text. Two types go through their own
 * ToString, a fixed list of others is passed on as it is, and anything else, tokens held in other
 * structs included, shows only the name of its type.
 */
#include "core/messages/payload_format.h"

#include "core/math/int2.h"
#include "core/messages/panel_type.h"
#include "core/notifications/notification_contents.h"
#include "core/time/pause_manager.h"
#include "platform/device/system_language.h"

namespace varelon {
namespace {

// Tries the types from left to right, one for each call. A match must be exact: an int payload is
// not taken as bool, but fails that test and matches at the second.
template <class First, class... Rest>
FormatValue ValueAmong(const Payload& payload) {
    if (const First* value = payload.As<First>()) return *value;

    // Has to be decided at compile time, since with no types left the recursive call would have
    // nothing to use as First.
    if constexpr (sizeof...(Rest) > 0) {
        return ValueAmong<Rest...>(payload);
    } else {
        return payload.Type().Name();
    }
}

} // namespace

FormatValue ToFormatValue(const Payload& payload) {
    if (const auto* cell = payload.As<Int2>()) return cell->ToString();
    if (const auto* contents = payload.As<NotificationContents>()) return contents->ToString();

    return ValueAmong<bool, int, std::uint32_t, std::uint64_t, float, std::string, DateTime, EntityMask,
                      PanelType, SystemLanguage>(payload);
}

} // namespace varelon
