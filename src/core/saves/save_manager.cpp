#include "core/saves/save_manager.h"

#include "core/messages/message_center.h"
#include "platform/engine/folders.h"
#include "platform/library/disk/files.h"
#include "platform/library/log.h"
#include "platform/library/run_state.h"

#include <optional>
#include <set>
#include <system_error>

namespace varelon {
namespace {

namespace fs = std::filesystem;

/// The files hold the ids with which the player signs in.
constexpr FileAccess kAccess = FileAccess::OwnerOnly;

struct SaveFiles : OrderedMap<std::string, SaveTable> {};
struct CreatedFiles : std::vector<std::string> {};

fs::path SetAsidePath(fs::path copy) {
    return copy += ".damaged";
}

bool HasContent(const fs::path& copy) {
    std::error_code error;
    return fs::file_size(copy, error) > 0 && !error;
}

/// Nothing when the copy is missing or empty, or when it is damaged, which is logged.
std::optional<SaveTable> ReadCopy(const fs::path& copy, std::string_view nextStep) {
    if (!HasContent(copy)) return std::nullopt;

    try {
        return DeserializeSaveTable(ReadTextFile(copy));
    } catch (const std::exception& failure) {
        Log::Error("[SaveManager] Load failed w/ {}, {}.\n{}", failure.what(), nextStep, copy.string());
        return std::nullopt;
    }
}

/// A copy that could not be read is kept, in case someone can rescue it by hand, where it is read no more.
void SetAsideIfDamaged(const fs::path& copy) {
    if (HasContent(copy)) fs::rename(copy, SetAsidePath(copy));
}

SaveTable& CreateFile(std::string_view file) {
    SaveTable& table = RunState<SaveFiles>().Set(std::string(file), {});

    // Whatever is still there could not be read.
    const fs::path main = SaveManager::GetFilePath(file);
    for (const fs::path& copy : {main, SaveManager::GetFileBackupPath(file)}) {
        SetAsideIfDamaged(copy);
    }

    if (!fs::exists(main)) WriteFileAtomically(main, "", kAccess);
    RunState<CreatedFiles>().emplace_back(file);
    MessageCenter::QueueMessage<MessageID::SaveCreated>(file);
    return table;
}

SaveTable& TableOf(std::string_view file) {
    auto& files = RunState<SaveFiles>();
    if (SaveTable* loaded = files.Find(file)) return *loaded;

    const fs::path main = SaveManager::GetFilePath(file);
    if (auto table = ReadCopy(main, "trying backup")) return files.Set(std::string(file), std::move(*table));
    if (auto table = ReadCopy(SaveManager::GetFileBackupPath(file), "starting empty")) {
        // The next write puts the backup's values in its place.
        SetAsideIfDamaged(main);
        return files.Set(std::string(file), std::move(*table));
    }
    return CreateFile(file);
}

} // namespace

bool SaveManager::HasData(std::string_view key, std::string_view file) {
    return Find(key, file) != nullptr;
}

void SaveManager::Delete(std::string_view key, std::string_view file) {
    TableOf(file).Remove(key);
}

void SaveManager::WriteToDisk() {
    for (const auto& [file, _] : RunState<SaveFiles>()) {
        WriteToDisk(file);
    }
}

void SaveManager::WriteToDisk(std::string_view file) {
    const std::string text = SerializeSaveTable(TableOf(file));
    try {
        WriteFileAtomically(GetFilePath(file), text, kAccess);
        WriteFileAtomically(GetFileBackupPath(file), text, kAccess);
    } catch (const std::system_error& failure) {
        // Each copy is replaced whole or not at all, so the one written before is still there to load.
        if (failure.code() != std::errc::no_space_on_device) throw;
        throw std::runtime_error(fmt::format("[SaveManager] The disk is full, so \"{}\" could not be saved "
                                             "in {}; the copy saved before is kept.",
                                             file, Folders::Data().string()));
    }
}

void SaveManager::Clear(std::string_view file) {
    if (SaveTable* loaded = RunState<SaveFiles>().Find(file)) loaded->Clear();

    // The backup goes too, and first: on its own it would bring the values back in the next run.
    for (const fs::path& copy : {GetFileBackupPath(file), GetFilePath(file)}) {
        fs::remove(copy);
        fs::remove(SetAsidePath(copy));
    }
    std::erase(RunState<CreatedFiles>(), file);
    MessageCenter::QueueMessage<MessageID::SaveDeleted>(file);
}

void SaveManager::ClearAll() {
    std::set<std::string> names;
    for (const auto& [file, _] : RunState<SaveFiles>()) {
        names.insert(file);
    }
    if (fs::is_directory(Folders::Data())) {
        for (const fs::directory_entry& entry : fs::directory_iterator(Folders::Data())) {
            const std::string name = entry.path().stem().string();
            if (entry.is_regular_file() && name.find('.') == std::string::npos) names.insert(name);
        }
    }

    for (const std::string& name : names) {
        Clear(name);
    }
}

const std::vector<std::string>& SaveManager::FileList() {
    return RunState<CreatedFiles>();
}

void SaveManager::CopyToInternalStorage(std::string_view file) {
    const fs::path source = GetFilePath(file);
    if (fs::exists(source)) fs::rename(source, GetInternalStorageDirectory() / source.filename());
}

fs::path SaveManager::GetFilePath(std::string_view file) {
    return Folders::Data() / fmt::format("{}{}", file, kExtension);
}

fs::path SaveManager::GetFileBackupPath(std::string_view file) {
    return Folders::Data() / fmt::format("{}{}{}", file, kBackup, kExtension);
}

fs::path SaveManager::GetInternalStorageDirectory() {
    return Folders::Data();
}

const SaveValue* SaveManager::Find(std::string_view key, std::string_view file) {
    return TableOf(file).Find(key);
}

void SaveManager::Store(std::string_view key, SaveValue value, std::string_view file) {
    TableOf(file).Set(std::string(key), std::move(value));
}

void SaveManager::ThrowWrongType(std::string_view key, std::string_view file) {
    throw std::runtime_error(
        fmt::format("[SaveManager] \"{}\" in \"{}\" is not of the type that was asked for.", key, file));
}

} // namespace varelon
