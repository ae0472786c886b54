/*
 * Tests the store of named values that are kept in memory and written as JSON to a main file and a
 * backup. Save changes only memory, WriteToDisk makes it last, and Relaunch drops the memory so
 * that the next load has to read the disk. The tests damage or remove copies, kill a process while
 * it writes and check what is recovered. Pausing, quitting and the encryption helper come last.
 */
#include "core/bus_test.h"
#include "core/saves/save_manager.h"
#include "core/saves/save_on_quit.h"
#include "core/saves/secure_storage.h"
#include "core/saves/serializable_vector3.h"
#include "platform/device/system_language.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json_mapper.h"

#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace varelon {
namespace {

namespace fs = std::filesystem;
using namespace testing;

constexpr auto kFile = SaveManager::kUserPrefsFile;

class Saves : public BusTest {
public:
    void WriteAge(int age) {
        SaveManager::Save("age", age, kFile);
        SaveManager::WriteToDisk();
    }

    // The result is -1 if neither copy yields a value, which no test saves as an age.
    int AgeInNextRun() {
        Relaunch();
        return SaveManager::LoadOrGetDefault("age", -1, kFile);
    }

    const fs::path main = SaveManager::GetFilePath(kFile);
    const fs::path backup = SaveManager::GetFileBackupPath(kFile);
};

TEST_F(Saves, EveryKindOfValueComesBackAsItsOwnType) {
    // An odd number this large has no exact double, so a trip through floating point would change
    // it.
    constexpr std::int64_t kTicks = 638'500'000'000'000'001;
    SaveManager::Save("on", true, kFile);
    SaveManager::Save("age", 9, kFile);
    SaveManager::Save("ticks", kTicks, kFile);
    SaveManager::Save("volume", 0.1f, kFile);
    SaveManager::Save("name", "Zoë \"Z\"\n", kFile);
    SaveManager::Save("lang", SystemLanguage::French, kFile);
    SaveManager::Save("hints", std::vector{0, 10}, kFile);
    SaveManager::Save("spot", ToJson(SerializableVector3(1, 2.5f, 0)), kFile);
    SaveManager::Save("deleted", 1, kFile);
    SaveManager::Delete("deleted", kFile);
    SaveManager::WriteToDisk();
    // This is saved after the write, so the relaunch must lose it.
    SaveManager::Save("unwritten", 1, kFile);
    Relaunch();

    EXPECT_TRUE(SaveManager::Load<bool>("on", kFile));
    EXPECT_EQ(SaveManager::Load<int>("age", kFile), 9);
    EXPECT_EQ(SaveManager::Load<std::int64_t>("ticks", kFile), kTicks);
    EXPECT_EQ(SaveManager::Load<float>("volume", kFile), 0.1f);
    EXPECT_EQ(SaveManager::Load<std::string>("name", kFile), "Zoë \"Z\"\n");
    EXPECT_EQ(SaveManager::Load<SystemLanguage>("lang", kFile), SystemLanguage::French);
    EXPECT_THAT(SaveManager::Load<std::vector<int>>("hints", kFile), ElementsAre(0, 10));
    EXPECT_EQ(FromJson<SerializableVector3>(SaveManager::Load<Json>("spot", kFile)).ToString(),
              "(1.00,2.50,0.00)");
    EXPECT_FALSE(SaveManager::HasData("deleted", kFile));
    EXPECT_FALSE(SaveManager::HasData("unwritten", kFile));
    // The type is stored with the value and must match exactly: even an int is not widened to 64
    // bits, nor an enum read as its number.
    EXPECT_THROW(SaveManager::Load<std::int64_t>("age", kFile), std::runtime_error);
    EXPECT_THROW(SaveManager::Load<int>("lang", kFile), std::runtime_error);
}

TEST_F(Saves, AValueThatJsonCannotHoldDoesNotSpoilTheFile) {
    // JSON has no NaN, and the bytes below are not valid UTF-8. Either could make the whole table
    // fail to write or load and take the age with it.
    SaveManager::Save("volume", std::numeric_limits<float>::quiet_NaN(), kFile);
    SaveManager::Save("mail", "\xff\xfe", kFile);
    WriteAge(9);

    EXPECT_EQ(AgeInNextRun(), 9);
}

TEST_F(Saves, TheFirstTouchCreatesAnEmptyFileAndStoresNoDefault) {
    const auto& created = Record<MessageID::SaveCreated>();
    EXPECT_EQ(SaveManager::LoadOrGetDefault("age", 5, kFile), 5);
    // The default was handed back but not stored, so a later call may pass a different one.
    EXPECT_FALSE(SaveManager::HasData("age", kFile));
    Step();

    EXPECT_THAT(created, ElementsAre("UserPrefs"));
    EXPECT_EQ(SaveManager::FileList(), created);
    EXPECT_EQ(fs::file_size(Folders::Data() / "UserPrefs.sav"), 0u);
    EXPECT_FALSE(fs::exists(backup));
}

TEST_F(Saves, TheBackupStandsInForAMainCopyThatIsMissingEmptyOrDamaged) {
    WriteAge(9);

    fs::remove(main);
    EXPECT_EQ(AgeInNextRun(), 9);

    // An empty main copy counts as absent, not damaged: the backup is used and no error is logged.
    std::ofstream(main) << "";
    EXPECT_EQ(AgeInNextRun(), 9);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());

    EXPECT_FALSE(fs::exists(main.string() + ".damaged")) << "nothing was damaged";

    // This is valid JSON but not a table of values, so it is treated as damage.
    std::ofstream(main) << "[1, 2]";
    EXPECT_EQ(AgeInNextRun(), 9);
    EXPECT_THAT(log.TakeErrors(), ElementsAre(AllOf(StartsWith("[SaveManager] Load failed w/ "),
                                                    HasSubstr(", trying backup."))));
    // The damaged copy is kept aside, in case someone can rescue it by hand, and no longer read.
    EXPECT_EQ(ReadTextFile(main.string() + ".damaged"), "[1, 2]");
    EXPECT_EQ(AgeInNextRun(), 9);
    EXPECT_THAT(log.TakeErrors(), IsEmpty());
}

TEST_F(Saves, TwoDamagedCopiesAreSetAsideAndSavingGoesOn) {
    WriteAge(9);
    std::ofstream(main) << "one";
    std::ofstream(backup) << "two";

    EXPECT_EQ(AgeInNextRun(), -1);
    // One error for each copy; loading then falls back to an empty table that can be saved again.
    EXPECT_THAT(log.TakeErrors(), SizeIs(2));
    EXPECT_EQ(ReadTextFile(main.string() + ".damaged"), "one");

    WriteAge(10);
    EXPECT_EQ(AgeInNextRun(), 10);

    SaveManager::ClearAll();
    // The copies set aside as damaged are removed too.
    EXPECT_TRUE(fs::is_empty(Folders::Data()));
}

TEST_F(Saves, NoTruncationOrMutationOfAFileGetsPastTheLoader) {
    const std::string whole = SerializeSaveTable(
        {{"age", 9}, {"on", true}, {"lang", SavedEnum{10}}, {"hints", std::vector{1}}, {"volume", 0.5f}});
    fs::create_directories(Folders::Data());
    int files = 0;
    const auto loadsWithoutError = [&](const std::string& content) {
        // A new name for each attempt keeps loaded tables and files set aside earlier from
        // affecting the result.
        const std::string file = fmt::format("mutant{}", ++files);
        std::ofstream(SaveManager::GetFilePath(file)) << content;
        std::ofstream(SaveManager::GetFileBackupPath(file)) << whole;

        const bool hasAge = SaveManager::HasData("age", file);
        const bool failed = !log.TakeErrors().empty();
        // If an error was logged, the whole backup must have supplied the age. A change that still
        // parses may rename or drop it without an error.
        EXPECT_TRUE(hasAge || !failed) << content;
        return !failed;
    };

    // Starting at 1 leaves out the empty file, which loads without an error.
    for (std::size_t at = 1; at < whole.size(); ++at) {
        EXPECT_FALSE(loadsWithoutError(whole.substr(0, at))) << at;
        // The byte 0xFF occurs nowhere in valid UTF-8, so it is rejected at any position, even
        // inside a string.
        EXPECT_FALSE(loadsWithoutError(std::string(whole).replace(at, 1, 1, '\xff'))) << at;
        for (const char mutation : {'"', '9', '[', '}'}) {
            // These may leave a valid table, for instance a 9 replaced by 9, so only the check
            // inside the helper applies.
            loadsWithoutError(std::string(whole).replace(at, 1, 1, mutation));
        }
    }
    // All of these parse as JSON but fail as a table: a value without its type, an empty entry, a
    // number too large for int and an unknown type name.
    for (const char* wrongShape :
         {R"({"a":1})", R"({"a":{}})", R"({"a":{"int":1e30}})", R"({"a":{"x":1}})"}) {
        EXPECT_FALSE(loadsWithoutError(wrongShape)) << wrongShape;
    }
}

TEST_F(Saves, AProcessKilledWhileSavingKeepsTheOldValuesOrTheNew) {
    const auto saveBoth = [this](int value) {
        // The large value makes each write take longer, so that a kill is more likely to land in
        // the middle of one.
        SaveManager::Save("filler", std::string(100'000, 'x'), kFile);
        // The same number is stored under two keys; finding them equal later shows that the loaded
        // table comes from a single save.
        SaveManager::Save("twin", value, kFile);
        WriteAge(value);
    };
    // Both copies exist before the first fork, so even a child killed before it writes leaves
    // complete files.
    saveBoth(0);

    for (int round = 1; round <= 20; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // An exception must not leave this block, or the child would carry on running the test
            // as a second copy of it.
            Log::CatchAll("the saving process", [&] {
                for (int value = 1; value < 10'000; ++value) {
                    saveBoth(value);
                }
            });
            // Leaving this way skips destructors and exit handlers, which belong to the parent.
            _exit(0);
        }
        // The delay grows from 2 to 40 milliseconds, so the rounds stop the child at different
        // points.
        std::this_thread::sleep_for(std::chrono::milliseconds(2 * round));
        kill(child, SIGKILL);
        // Waiting makes sure the child has ended before its files are read.
        waitpid(child, nullptr, 0);

        // Each copy on its own: the backup must not be what hides a torn main copy.
        EXPECT_THAT(DeserializeSaveTable(ReadTextFile(main)), SizeIs(3));
        EXPECT_THAT(DeserializeSaveTable(ReadTextFile(backup)), SizeIs(3));
        const int age = AgeInNextRun();
        EXPECT_EQ(SaveManager::Load<int>("twin", kFile), age);
    }
}

TEST_F(Saves, ClearedValuesDoNotComeBackFromTheBackup) {
    WriteAge(9);
    SaveManager::Clear(kFile);

    EXPECT_THAT(SaveManager::FileList(), IsEmpty());
    EXPECT_FALSE(SaveManager::HasData("age", kFile));
    // Had the backup been left behind, this would read 9 again.
    EXPECT_EQ(AgeInNextRun(), -1);
}

TEST_F(Saves, ClearAllTakesEverySaveAndNoOtherFile) {
    const auto& deleted = Record<MessageID::SaveDeleted>();
    WriteAge(9);
    // The first of these was never opened in this run, so ClearAll has to find it in the folder
    // and not only among loaded tables. The logs must stay.
    for (const char* name : {"unloaded.sav", "playerlog.log", "playerlog.1.log"}) {
        std::ofstream(Folders::Data() / name) << "{}";
    }
    SaveManager::ClearAll();
    Step();

    EXPECT_THAT(deleted, UnorderedElementsAre("UserPrefs", "UserPrefs_bak", "unloaded", "playerlog"));
    EXPECT_THAT(std::vector<fs::path>(fs::directory_iterator(Folders::Data()), {}),
                UnorderedElementsAre(Folders::Data() / "playerlog.log", Folders::Data() / "playerlog.1.log"));
}

TEST_F(Saves, PausingAndQuittingWriteWhatWasChanged) {
    AddNode().Add<SaveOnQuit>();
    SaveManager::Save("age", 8, kFile);
    // Nothing has called WriteToDisk; the component writes the change when the engine pauses.
    engine->SetPaused(true);
    SaveManager::CopyToInternalStorage(kFile);
    EXPECT_EQ(ReadTextFile(main), R"({"age":{"int":8}})");

    SaveManager::Save("age", 9, kFile);
    // Here the relaunch inside the helper ends the run, and quitting writes the 9.
    EXPECT_EQ(AgeInNextRun(), 9);
}

TEST_F(Saves, SecureStorageWorksOnlyWithAKeyAndAVector) {
    const auto encrypt = [] { return SecureStorage::EncryptString("secret"); };
    EXPECT_THAT(encrypt, ThrowsMessage<std::logic_error>(StrEq("Invalid Key For SimpleAES!")));
    // The key is checked before the vector, so setting it alone moves the failure on to the next
    // message.
    SecureStorage::GetSecureKey() = Bytes(32, 1);
    EXPECT_THAT(encrypt, ThrowsMessage<std::logic_error>(StrEq("Invalid Vector For SimpleAES!")));
    SecureStorage::GetSecureVector() = Bytes(16, 2);

    // Six characters are padded to one block of 16 bytes, which is 24 characters in Base64.
    EXPECT_THAT(encrypt(), SizeIs(24));
    EXPECT_EQ(SecureStorage::DecryptString(encrypt()), "secret");
    // This is the standard check value of CRC-32 for these nine digits.
    EXPECT_EQ(SecureStorage::GetCRC("123456789"), 0xCBF43926u);
}

} // namespace
} // namespace varelon
