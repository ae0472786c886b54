#pragma once

#include "core/saves/save_table.h"

#include <filesystem>
#include <string_view>
#include <type_traits>

namespace varelon {

/// Small local settings, in named files of keys and values. Main thread only.
///
/// A file is read when it is first touched, changed in memory, and written only by WriteToDisk. Each has a
/// backup copy, which stands in for a main copy that is missing, empty or damaged. A damaged copy is moved
/// aside, with ".damaged" after its name, and never read again.
///
/// A value is a bool, an int, an int64_t, a float, a text, an enumeration, a vector of int, or Json.
class SaveManager {
public:
    static constexpr std::string_view kExtension = ".sav";
    static constexpr std::string_view kBackup = "_bak";

    static constexpr std::string_view kDefaultDataFile = "savefile";
    static constexpr std::string_view kUserPrefsFile = "UserPrefs";
    static constexpr std::string_view kCharacterDataFile = "CharacterData";

    static constexpr std::string_view kSaveKeyHintsOn = "hints_on";
    static constexpr std::string_view kSaveKeySfxVolume = "sfx_volume";
    static constexpr std::string_view kSaveKeyMusicVolume = "music_volume";
    static constexpr std::string_view kSaveKeySfxOn = "sfx_on";
    static constexpr std::string_view kSaveKeyMusicOn = "music_on";
    static constexpr std::string_view kSaveKeyGoalHints = "goal_hints";
    static constexpr std::string_view kSaveKeyDisableHaptics = "disable_haptics";
    static constexpr std::string_view kSaveKeyCompletedTutorials = "completed_tutorials";

    SaveManager() = delete;

    template <class T>
    static void Save(std::string_view key, T value, std::string_view file) {
        if constexpr (std::is_enum_v<T>) {
            Store(key, SavedEnum{static_cast<std::int32_t>(value)}, file);
        } else {
            using Kind = std::conditional_t<std::is_convertible_v<T, std::string_view>, std::string, T>;
            Store(key, SaveValue(std::in_place_type<Kind>, std::move(value)), file);
        }
    }

    /// `T{}` when the key is absent. Throws when it holds a value of another type.
    template <class T>
    static T Load(std::string_view key, std::string_view file) {
        return LoadOrGetDefault(key, T{}, file);
    }

    /// The fallback is not stored. Throws when the key holds a value of another type.
    template <class T>
    static T LoadOrGetDefault(std::string_view key, T fallback, std::string_view file) {
        const SaveValue* stored = Find(key, file);
        if (!stored) return fallback;

        if constexpr (std::is_enum_v<T>) {
            if (const auto* value = std::get_if<SavedEnum>(stored)) return static_cast<T>(value->number);
        } else {
            if (const auto* value = std::get_if<T>(stored)) return *value;
        }
        ThrowWrongType(key, file);
    }

    static bool HasData(std::string_view key, std::string_view file);
    static void Delete(std::string_view key, std::string_view file);

    /// Writes every file that was touched in this run. However the process ends, each file keeps either its
    /// old values or its new ones. Throws when the disk refuses.
    static void WriteToDisk();
    static void WriteToDisk(std::string_view file);

    /// Empties the file in memory, deletes its copies on disk and queues SaveDeleted.
    static void Clear(std::string_view file);
    static void ClearAll();

    /// The files that were created in this run and not cleared since.
    static const std::vector<std::string>& FileList();

    /// Moves the main copy to the internal storage, which on the desktop is where it is already.
    static void CopyToInternalStorage(std::string_view file);

    static std::filesystem::path GetFilePath(std::string_view file);
    static std::filesystem::path GetFileBackupPath(std::string_view file);
    static std::filesystem::path GetInternalStorageDirectory();

private:
    static const SaveValue* Find(std::string_view key, std::string_view file);
    static void Store(std::string_view key, SaveValue value, std::string_view file);
    [[noreturn]] static void ThrowWrongType(std::string_view key, std::string_view file);
};

} // namespace varelon
