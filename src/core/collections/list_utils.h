#pragma once

#include "platform/library/random.h"
#include "platform/library/text/format.h"

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

/// Picks, shuffles and joins over a vector, an array or a span. An empty list answers `T{}`.
namespace varelon::ListUtils {

/// What every pick and shuffle here draws from. It is apart from SharedRandom, so effects don't disturb it.
/// On a thread that has been lent a generator, it is that one.
varelon::Random& Generator();

/// The generator lent to this thread, if any.
varelon::Random* LentGenerator();

/// While it lasts, `Generator()` on this thread is `generator`. A simulated run lends its own while its charm
/// acts, so that what the charm draws repeats with the run's seed and runs on other threads draw apart.
class LendGenerator {
public:
    explicit LendGenerator(varelon::Random& generator);
    ~LendGenerator();
    LendGenerator(const LendGenerator&) = delete;
    LendGenerator& operator=(const LendGenerator&) = delete;

private:
    varelon::Random* previous;
};

template <class List>
using ElementOf = std::ranges::range_value_t<List>;

template <class List>
bool Contains(const List& list, const ElementOf<List>& element) {
    return std::find(std::begin(list), std::end(list), element) != std::end(list);
}

template <class List>
ElementOf<List> First(const List& list) {
    return std::empty(list) ? ElementOf<List>{} : list[0];
}

template <class List>
ElementOf<List> Last(const List& list) {
    return std::empty(list) ? ElementOf<List>{} : list[std::size(list) - 1];
}

/// One draw from `generator`; none for an empty list.
template <class List>
ElementOf<List> Random(const List& list, varelon::Random& generator) {
    return std::empty(list) ? ElementOf<List>{} : list[generator.Next(static_cast<int>(std::size(list)))];
}

/// One draw; none for an empty list.
template <class List>
ElementOf<List> Random(const List& list) {
    return Random(list, Generator());
}

/// In place, with one draw from `generator` for each element.
template <class List>
List& Shuffle(List& list, varelon::Random& generator) {
    const auto count = static_cast<int>(std::size(list));
    for (int i = 0; i < count; ++i) {
        std::iter_swap(std::begin(list) + i, std::begin(list) + i + generator.Next(count - i));
    }
    return list;
}

/// In place, with one draw for each element.
template <class List>
List& Shuffle(List& list) {
    return Shuffle(list, Generator());
}

/// The last element becomes the first.
template <class List>
void ShiftUp(List& list) {
    if (!std::empty(list)) std::rotate(std::begin(list), std::end(list) - 1, std::end(list));
}

/// The first element becomes the last.
template <class List>
void ShiftDown(List& list) {
    if (!std::empty(list)) std::rotate(std::begin(list), std::begin(list) + 1, std::end(list));
}

/// Each element goes through `format` as {0}, and the last through `conjunction`. A lone element stays plain.
/// The elements are format values, or have a ToString.
template <class List>
std::string Stringify(const List& list, std::string_view format, std::string_view conjunction) {
    const std::size_t count = std::size(list);

    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        const std::string_view pattern = count == 1 ? "{0}" : i + 1 < count ? format : conjunction;
        if constexpr (std::convertible_to<ElementOf<List>, FormatValue>) {
            text += Format(pattern, list[i]);
        } else {
            text += Format(pattern, list[i].ToString());
        }
    }
    return text;
}

template <class List>
std::string Stringify(const List& list, std::string_view format) {
    return Stringify(list, format, format);
}

/// "1, 2, 3"
template <class List>
std::string Stringify(const List& list) {
    return Stringify(list, "{0}, ", "{0}");
}

} // namespace varelon::ListUtils
