/*
 * Builds two tables at compile time, both indexed by message number: the names of the ids and the
 * payload types they accept. EnumTable hands out the first, and Carries searches one row of the
 * second.
 */
#include "core/messages/message_catalogue.h"

#include "core/messages/payload.h"
#include "platform/library/text/enum_names.h"

#include <algorithm>
#include <array>
#include <utility>

namespace varelon {
namespace {

/// Read from the compiler's own text for this function, which ends "[kId = varelon::MessageID::Tick]".
template <MessageID kId>
constexpr std::string_view NameOf() {
    constexpr std::string_view kSignature = __PRETTY_FUNCTION__;
    constexpr auto kStart = kSignature.rfind(':') + 1;
    // The start is just past the last colon, and the final - 1 drops the closing bracket, which
    // leaves "Tick".
    return kSignature.substr(kStart, kSignature.size() - kStart - 1);
}

// The spans in kForms point into these arrays, so they need static storage; a local array would be
// gone once TypesOf returned.
template <class... Types>
constexpr std::array<TypeId, sizeof...(Types)> kTypesOf{TypeId::Of<Types>()...};

template <class... Types>
constexpr std::span<const TypeId> TypesOf(Forms<Types...>) {
    return kTypesOf<Types...>;
}

static_assert(boost::mp11::mp_size<detail::MessageCatalogue>() == kMessageIDCount,
              "kMessageIDCount must count up to the last id, and each id needs a row in the catalogue.");

template <class Numbers = std::make_integer_sequence<int, kMessageIDCount>>
struct Catalogue;

// Unpacks 0 to kMessageIDCount - 1 in order, so a row's index is its id's number.
template <int... kNumbers>
struct Catalogue<std::integer_sequence<int, kNumbers...>> {
    static constexpr EnumEntry kNames[] = {{kNumbers, NameOf<MessageID{kNumbers}>()}...};
    static constexpr std::span<const TypeId> kForms[] = {TypesOf(PayloadsOf<MessageID{kNumbers}>())...};
};

} // namespace

std::span<const EnumEntry> EnumTable(MessageID) {
    return Catalogue<>::kNames;
}

bool Carries(MessageID id, TypeId form) {
    const auto number = static_cast<std::size_t>(id);
    // A negative id becomes a huge unsigned number, so this one comparison guards both ends of the
    // table.
    return number < kMessageIDCount && std::ranges::count(Catalogue<>::kForms[number], form) > 0;
}

} // namespace varelon
