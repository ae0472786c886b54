/*
 * Picks what a charm does at a given level: the special ability is the level's effect, seen
 * through the ability interface.
 */
#include "content/entities/charm_data.h"

namespace varelon {

AssetLink<CharmEffect> CharmData::GetCharmEffectForLevel(int level) const {
    // Without this check, front() on an empty list would be undefined.
    if (Effects.empty()) return {};
    return level > 0 && level < std::ssize(Effects) ? Effects[level] : Effects.front();
}

AssetLink<ISpecialAbility> CharmData::GetSpecialAbility(int level) const {
    return GetCharmEffectForLevel(level).As<ISpecialAbility>();
}

} // namespace varelon
