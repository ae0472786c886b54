#include "core/collections/list_utils.h"

#include "platform/library/run_state.h"

namespace varelon {
namespace {

struct ListChance {
    Random generator{NextSeed()};
};

} // namespace

Random& ListUtils::Generator() {
    return RunState<ListChance>().generator;
}

} // namespace varelon
