/*
 * Chooses a charm's description key and its pips by level.
 */
#include "content/items/charm_item.h"

#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"

namespace varelon {

std::string CharmItem::GetDescKeyForCharmLevel(std::uint16_t level) const {
    if (charmLevelDescriptionKeys.empty()) return {};
    return charmLevelDescriptionKeys[level < charmLevelDescriptionKeys.size() ? level : 0];
}

void CharmItem::SetActiveForLevel(int level, std::span<const Handle<Image>> pips) const {
    // With three pips, level 1 shows the first two and hides the third; a negative level hides
    // them all. Hidden pips keep their old sprite.
    for (int index = 0; index < std::ssize(pips); ++index) {
        Image& pip = *pips[index];
        const bool reached = index <= level;
        if (reached) pip.sprite = PipSprite;
        pip.GetNode().SetActive(reached);
    }
}

} // namespace varelon
