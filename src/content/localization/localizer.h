#pragma once

#include "content/assets/asset_loader.h"
#include "platform/device/system_language.h"
#include "platform/engine/component.h"
#include "platform/render/sprite.h"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace varelon {

class FontData;
class FontMap;
class FontRef;
class IFileHandler;
class IPlayerLanguage;
class LanguageData;
class LanguageMap;
class LocalizedSprites;
class TimeManager;
struct LocUpdate;

/// Chooses the language, loads its texts, fonts and sprites, and announces `LanguageChanged` when they are
/// in. The language in the player's record comes first, then the saved one, then the device's. A newer table
/// from the server overrides the packed one, text by text.
class Localizer final : public Component {
public:
    static constexpr std::string_view kSaveLanguageKey = "lang";

    /// Without a backend there is no `player` and no `fileHandler`. The default table answers from the start,
    /// and for every key that the current language lacks.
    Localizer(IPlayerLanguage* player, IFileHandler* fileHandler, const TimeManager& timeManager,
              const FontMap& fontMap, const LanguageMap& languageMap, AssetLoader<FontData>& fontLoader,
              AssetLoader<LanguageData>& languageLoader, AssetLoader<LocalizedSprites>& spriteLoader,
              std::shared_ptr<const LanguageData> defaultDictionary);

    /// The one that was last chosen on this device, or else the device's own.
    static SystemLanguage SavedLanguage();

    /// Unknown until one is set.
    SystemLanguage CurrentLanguage() const {
        return currentLanguage.value_or(SystemLanguage::Unknown);
    }

    /// True once the first language has loaded.
    bool IsReady() const {
        return isReady;
    }

    /// The key itself when no table holds it.
    std::string GetLocalizedText(std::string_view key) const;

    /// What the current language uses for the base font of this GUID. Null when that is not loaded.
    std::shared_ptr<FontData> GetLocalizedFont(std::string_view defaultFont) const;
    /// Sets `font` to that, and leaves it alone when there is none.
    void ApplyFont(std::string_view defaultFont, FontRef& font) const;

    /// Empty when the current language has none.
    SpriteRef GetSprite(std::string_view tag) const;

    /// Whether a video's sound track with this code suits the current language.
    bool IsValidAudioTrack(std::string_view languageCode) const;

    /// Loads the language behind the loading overlay and saves the choice; with `updateRemote`, in the
    /// player's record too. Does nothing for the current language.
    void SetLanguage(SystemLanguage language, bool updateRemote);
    void SetDefaultLanguage();

private:
    void Start() override;

    void SetLanguageFromUser(SystemLanguage recorded);
    void SelectOverrides(SystemLanguage language);
    void UpdateLanguage(SystemLanguage language);
    void SaveLanguage(bool updateRemote);
    Sequence LoadLanguageAssets();
    void ResetFonts();
    void UpdateLocalizationOverrides(const LocUpdate& update);

    IPlayerLanguage* player;
    IFileHandler* fileHandler;
    const TimeManager& timeManager;
    const FontMap& fontMap;
    const LanguageMap& languageMap;
    AssetLoader<FontData>& fontLoader;
    AssetLoader<LanguageData>& languageLoader;
    AssetLoader<LocalizedSprites>& spriteLoader;

    std::optional<SystemLanguage> currentLanguage;
    /// Runs ahead of the current one inside SetLanguage, where a stored server table arrives.
    std::optional<SystemLanguage> requestedLanguage;
    bool isReady = false;

    std::shared_ptr<const LanguageData> overrideDictionary;
    std::shared_ptr<const LanguageData> currentLanguageData;
    std::shared_ptr<const LanguageData> defaultDictionary;
    std::shared_ptr<const LocalizedSprites> currentSpriteData;
    std::map<SystemLanguage, std::shared_ptr<const LanguageData>> languageOverrides;
};

} // namespace varelon
