/*
 * Chooses the generator behind the random list helpers: the one lent to this thread, or else one
 * kept in the run state.
 */
#include "core/collections/list_utils.h"

#include "platform/library/run_state.h"

#include <utility>

namespace varelon {
namespace {

struct ListChance {
    Random generator{NextSeed()};
};

thread_local Random* lentGenerator = nullptr;

} // namespace

Random& ListUtils::Generator() {
    if (lentGenerator) return *lentGenerator;
    return RunState<ListChance>().generator;
}

varelon::Random* ListUtils::LentGenerator() {
    return lentGenerator;
}

ListUtils::LendGenerator::LendGenerator(varelon::Random& generator)
    : previous(std::exchange(lentGenerator, &generator)) {}

ListUtils::LendGenerator::~LendGenerator() {
    // Lends can nest: with A and then B lent, ending B brings back A.
    lentGenerator = previous;
}

} // namespace varelon
