/*
 * Keeps the skip flag in the run's state, so that all animators share it; it is false until set.
 */
#include "board/animation/grid_animator_interface.h"

#include "platform/library/run_state.h"

namespace varelon {
namespace {

struct AnimationSkip {
    bool skip = false;
};

} // namespace

bool IGridAnimator::SkipAnimations() {
    return RunState<AnimationSkip>().skip;
}

void IGridAnimator::SetSkipAnimationsFlag(bool skip) {
    RunState<AnimationSkip>().skip = skip;
}

} // namespace varelon
