/*
 * Swaps in the sprite for the current language; without a localizer or a sprite, the image stays
 * as it is.
 */
#include "content/localization/components/localized_image.h"

#include "content/localization/localizer.h"
#include "platform/engine/node.h"
#include "platform/widgets/graphics/image.h"

namespace varelon {

void LocalizedImage::UpdateValue(SystemLanguage /*language*/) {
    if (!localizer) return;
    if (const SpriteRef sprite = localizer->GetSprite(LocKey())) GetNode().Require<Image>().sprite = sprite;
}

} // namespace varelon
