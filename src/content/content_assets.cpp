/*
 * Registers the asset classes in one call for each content folder, in step with the includes
 * above.
 */
#include "content/content_assets.h"

#include "content/art/locale_data.h"
#include "content/art/promo_panel_data.h"
#include "content/art/puzzle_art_theme.h"
#include "content/art/sprite_graphic.h"
#include "content/art/zuvi_expression_data.h"
#include "content/audio/music_data.h"
#include "content/audio/sound_effect_data.h"
#include "content/databases/runtime_database.h"
#include "content/databases/type_dictionary.h"
#include "content/entities/charm_data.h"
#include "content/entities/enemy_battle.h"
#include "content/entities/enemy_data.h"
#include "content/entities/friendly_data.h"
#include "content/items/bonus_item.h"
#include "content/items/charm_item.h"
#include "content/items/currency_data.h"
#include "content/items/macaron_box.h"
#include "content/items/macaron_data.h"
#include "content/items/player_bonus_data.h"
#include "content/localization/font_data.h"
#include "content/localization/font_map.h"
#include "content/localization/language_data.h"
#include "content/localization/language_map.h"
#include "content/localization/localized_sprites.h"
#include "content/rewards/reward_tier.h"
#include "platform/engine/bundles/asset_types.h"

namespace varelon {

// A new asset class needs its place in one of these lists before bundles can read it. The type has
// to be complete here, hence the long row of includes; `ItemData` and `RewardTierData` have no
// header of their own name among them and come in through the others.
void RegisterContentAssets() {
    // `DatabaseUtilities` registers the first two for itself as well, since its look-ups do not
    // count on this function having run.
    RegisterAsset<RuntimeDatabase, TypeDictionary, BinaryData>();
    RegisterAsset<LocaleData, PromoPanelData, PuzzleArtTheme, SpriteGraphic, ZuviExpressionData>();
    RegisterAsset<MusicData, SoundEffectData>();
    RegisterAsset<CharmData, EnemyBattle, EnemyData, FriendlyData>();
    RegisterAsset<ItemData, BonusItem, CharmItem, CurrencyData, MacaronBox, MacaronData, PlayerBonusData>();
    RegisterAsset<FontData, FontMap, LanguageData, LanguageMap, LocalizedSprites>();
    RegisterAsset<RewardTier, RewardTierData>();
}

} // namespace varelon
