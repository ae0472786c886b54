/*
 * Switches the game between languages and answers lookups for the current one. A switch first
 * picks the server's table, then starts a sequence that loads the packed table, fonts and sprites,
 * and then saves the choice without waiting for that sequence. Server tables arrive separately by
 * message and are kept per language for later switches. `LanguageChanged` tells listeners to look
 * up again, both after a load and after a new table for the current language.
 */
#include "content/localization/localizer.h"

#include "content/localization/font_data.h"
#include "content/localization/font_map.h"
#include "content/localization/language_data.h"
#include "content/localization/language_map.h"
#include "content/localization/localized_sprites.h"
#include "content/localization/player_language.h"
#include "content/server_files/file_handler.h"
#include "content/server_files/loc_update.h"
#include "core/messages/message_center.h"
#include "core/saves/save_manager.h"
#include "core/time/time_manager.h"
#include "platform/device/device_locale.h"
#include "platform/library/log.h"
#include "platform/library/scope_exit.h"
#include "platform/library/text/enum_names.h"

#include <algorithm>

namespace varelon {
namespace {

constexpr std::string_view kAnyLanguageCode = "und";

// Codes are compared exactly, letter case included. A language without a row here accepts only the
// code for any language.
constexpr std::pair<SystemLanguage, std::string_view> kValidLanguageCodes[] = {
    {SystemLanguage::English, "eng"}, {SystemLanguage::English, "en"}, {SystemLanguage::English, "en-US"},
    {SystemLanguage::French, "fra"},  {SystemLanguage::French, "fr"},  {SystemLanguage::French, "fr-FR"},
};

std::string CacheTimeKey(SystemLanguage language) {
    return "loc_cache_" + EnumName(language);
}

} // namespace

Localizer::Localizer(IPlayerLanguage* player, IFileHandler* fileHandler, const TimeManager& timeManager,
                     const FontMap& fontMap, const LanguageMap& languageMap,
                     AssetLoader<FontData>& fontLoader, AssetLoader<LanguageData>& languageLoader,
                     AssetLoader<LocalizedSprites>& spriteLoader,
                     std::shared_ptr<const LanguageData> defaultDictionary)
    : player(player),
      fileHandler(fileHandler),
      timeManager(timeManager),
      fontMap(fontMap),
      languageMap(languageMap),
      fontLoader(fontLoader),
      languageLoader(languageLoader),
      spriteLoader(spriteLoader),
      defaultDictionary(std::move(defaultDictionary)) {}

void Localizer::Start() {
    // Removes itself after the first message, so later ones do not choose the language again.
    MessageCenter::AddListener<MessageID::AssetsReady>(*this, [this] {
        SetDefaultLanguage();
        MessageCenter::RemoveListener<MessageID::AssetsReady>(*this);
    });
    if (player) player->ListenForLanguage({*this, &Localizer::SetLanguageFromUser});
    MessageCenter::AddListener<MessageID::LocalizationFilesUpdated>(*this,
                                                                    &Localizer::UpdateLocalizationOverrides);
}

// ---- Looking up

std::string Localizer::GetLocalizedText(std::string_view key) const {
    // The server's table comes first, then the packed one, then the default. Exists is asked first
    // because the table's own lookup would return the key with a warning and end the search too
    // early.
    for (const auto* table : {overrideDictionary.get(), currentLanguageData.get(), defaultDictionary.get()}) {
        if (table && table->Exists(key)) return (*table)[key];
    }
    return std::string(key);
}

std::shared_ptr<FontData> Localizer::GetLocalizedFont(std::string_view defaultFont) const {
    std::string font = fontMap.RemapFontForLanguage(defaultFont, CurrentLanguage());
    // Happens when a label names no base font and the map lists none for the empty name. The
    // language's own default then steps in.
    if (font.empty()) font = languageMap.GetDefaultFontForLanguage(CurrentLanguage());
    return fontLoader.FindById(font);
}

void Localizer::ApplyFont(std::string_view defaultFont, FontRef& font) const {
    const auto localized = GetLocalizedFont(defaultFont);
    if (localized && localized->data.fontAsset) font = localized->data.fontAsset;
}

SpriteRef Localizer::GetSprite(std::string_view tag) const {
    return currentSpriteData ? currentSpriteData->GetSprite(tag) : SpriteRef();
}

bool Localizer::IsValidAudioTrack(std::string_view languageCode) const {
    return languageCode == kAnyLanguageCode ||
           std::ranges::count(kValidLanguageCodes, std::pair(CurrentLanguage(), languageCode)) > 0;
}

// ---- Choosing the language

SystemLanguage Localizer::SavedLanguage() {
    return SaveManager::LoadOrGetDefault(kSaveLanguageKey, CurrentLocale().Language(),
                                         SaveManager::kUserPrefsFile);
}

void Localizer::SetDefaultLanguage() {
    SetLanguage(SavedLanguage(), true);
}

void Localizer::SetLanguageFromUser(SystemLanguage recorded) {
    // The record holds this language already, so it is not written back.
    if (recorded != IPlayerLanguage::kNotChosen) return SetLanguage(recorded, false);

    // The record gets the device's choice even when that is the current language already.
    SetDefaultLanguage();
    SaveLanguage(true);
}

void Localizer::SetLanguage(SystemLanguage language, bool updateRemote) {
    // Before the first choice `currentLanguage` is empty and differs from every value, so the
    // first call goes through even for Unknown.
    if (language == currentLanguage) return;

    // Must come before UpdateLanguage. A table that arrives during this call then matches
    // `requestedLanguage` but not yet `currentLanguage`, so it is put in place without announcing
    // a language whose assets are still to be loaded.
    SelectOverrides(language);
    UpdateLanguage(language);
    SaveLanguage(updateRemote);
}

void Localizer::UpdateLanguage(SystemLanguage language) {
    Log::Info("Setting Language: {}", EnumName(language));
    // Set before the sequence starts, which reads it to know what to load.
    currentLanguage = language;
    // Ends a load still under way, so that two do not write to the same loaders and fields.
    StopAllSequences();
    StartSequence(LoadLanguageAssets());
}

// The device's copy is written in any case, the player's record only on request and while logged
// in.
void Localizer::SaveLanguage(bool updateRemote) {
    SaveManager::Save(kSaveLanguageKey, CurrentLanguage(), SaveManager::kUserPrefsFile);
    SaveManager::WriteToDisk();
    if (updateRemote && player && player->IsLoggedIn()) player->SetLanguagePreference(CurrentLanguage());
}

Sequence Localizer::LoadLanguageAssets() {
    // Taken once, so that every step after a wait works for the same language.
    const SystemLanguage language = CurrentLanguage();
    {
        // Another switch may stop this load anywhere, and the overlay counts its requests.
        const ScopeExit dismiss([] { MessageCenter::QueueMessage<MessageID::DismissLoadingPanel>(1); });
        MessageCenter::QueueMessage<MessageID::PresentLoadingPanel>(1, Delivery::Immediate);
        co_await EndOfFrame();

        languageLoader.ReleaseAssets();
        fontLoader.ReleaseAssets();

        const std::string table = languageMap.GetLanguageData(language);
        co_await languageLoader.LoadAssetByGUID(table);
        // May be null when the table is not found; GetLocalizedText then skips it. Until this line
        // the previous table goes on answering.
        currentLanguageData = languageLoader.FindById(table);

        co_await fontLoader.LoadAssets(fontMap.GetAllFontsForLanguage(language));

        const std::string sprites = languageMap.GetSpriteData(language);
        co_await spriteLoader.LoadAssetByGUID(sprites);
        currentSpriteData = spriteLoader.FindById(sprites);

        ResetFonts();
        // Never reset, so it stays true during later switches.
        isReady = true;
    }
    // The block has ended, so the overlay's dismissal is queued before this. A load that was
    // stopped does not get here.
    MessageCenter::QueueMessage<MessageID::LanguageChanged>(language);
}

// Covers only what the loader holds at the time, so it has to run after the fonts are loaded.
void Localizer::ResetFonts() {
    for (const auto& font : fontLoader.GetLoadedAssets()) {
        font->data.fontAsset.ClearGlyphs();
    }
}

// ---- Tables from the server

void Localizer::SelectOverrides(SystemLanguage language) {
    // Set before the request below, whose answer may come within the call and is compared with it.
    requestedLanguage = language;

    const auto received = languageOverrides.find(language);
    // Null also clears the previous language's table, which would otherwise answer for the new
    // one. A table received earlier is used again without a request.
    overrideDictionary = received == languageOverrides.end() ? nullptr : received->second;
    if (overrideDictionary || !fileHandler) return;

    // The tick count that UpdateLocalizationOverrides saved. Key, file and unit must match in both
    // places.
    const Duration ticks(
        SaveManager::Load<std::int64_t>(CacheTimeKey(language), SaveManager::kDefaultDataFile));
    fileHandler->CacheLocalizationFile(languageMap.GetRemotePath(language), language, DateTime(ticks));
}

void Localizer::UpdateLocalizationOverrides(const LocUpdate& update) {
    const auto table = std::make_shared<LanguageData>();
    // Named before parsing, because the error message quotes the name.
    table->SetName(languageMap.GetLanguageFileName(update.language));
    try {
        table->SetLocData(update.locData);
    } catch (const LanguageDataError& error) {
        // Leaves any earlier table and its saved time as they were.
        return Log::Error("[Localizer] Ignoring a table from the server. {}", error.what());
    }

    // Kept even for a language not in use, where SelectOverrides finds it on a later switch.
    languageOverrides[update.language] = table;
    if (update.language == requestedLanguage) overrideDictionary = table;

    if (update.upToDate) {
        const std::int64_t ticks = timeManager.CurrentTime().time_since_epoch().count();
        SaveManager::Save(CacheTimeKey(update.language), ticks, SaveManager::kDefaultDataFile);
        SaveManager::WriteToDisk();
    }
    if (update.language == currentLanguage)
        MessageCenter::QueueMessage<MessageID::LanguageChanged>(update.language);
}

} // namespace varelon
