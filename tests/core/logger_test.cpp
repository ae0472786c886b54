/*
 * Checks the log that is kept in memory and written to a file in the data folder. Lines reach the
 * file on a timer, on pausing, on Flush and when the engine is torn down, and each new run moves
 * the file of the last one aside. A test installs the logger into the current run and uses
 * Relaunch to begin another.
 */
#include "core/bus_test.h"
#include "core/logging/logger.h"
#include "core/utility_installer.h"
#include "platform/engine/clock.h"
#include "platform/library/disk/files.h"
#include "platform/library/text/format.h"

#include <gmock/gmock.h>

#include <sstream>
#include <thread>

namespace varelon {
namespace {

namespace fs = std::filesystem;
using namespace testing;

class PlayerLog : public BusTest {
public:
    // The logger belongs to one run, so this is called again after each Relaunch.
    Logger& Install() {
        UtilityInstaller().Install(RunLong());
        return RunLong().Services().Resolve<Logger>();
    }

    const fs::path file = Folders::Data() / "playerlog.log";
};

TEST_F(PlayerLog, LinesAreStampedAndExceptionsFramedAndBothArePassedOn) {
    Logger& logger = Install();
    EXPECT_EQ(logger.GetLogContents(), "");

    Log::Info("hello");
    Log::Exception(std::make_exception_ptr(std::runtime_error("boom")), "a test");

    // One time serves for both stamps, as no step comes between the calls.
    EXPECT_EQ(logger.GetLogContents(),
              Format("[{0:u}]\thello\n"
                     "\n[{0:u}]\t===== [EXCEPTION] =====\nboom\na test\n=======================\n\n",
                     Clock::UtcNow()));
    EXPECT_EQ(log.Count("hello"), 1);
    EXPECT_THAT(log.TakeErrors(), ElementsAre("boom"));
}

TEST_F(PlayerLog, TheThreeRunsBeforeAreKeptAndASilentRunPushesNoneOut) {
    for (int run = 1; run <= 5; ++run) {
        Install();
        Log::Info("run {}", run);
        Relaunch();
    }
    // This run logs nothing and so leaves no file. If it took a place among the three, run 5 would
    // be second and run 3 gone.
    Install();
    Relaunch();
    const Logger& logger = Install();

    EXPECT_FALSE(fs::exists(file));
    EXPECT_THAT(logger.GetPreviousLogContents(1), Optional(EndsWith("run 5\n")));
    EXPECT_THAT(logger.GetPreviousLogContents(3), Optional(EndsWith("run 3\n")));
    EXPECT_EQ(logger.GetPreviousLogContents(4), std::nullopt);
}

TEST_F(PlayerLog, ItIsWrittenEveryThirtySecondsAndLosesNothingToAFileError) {
    Install();
    // A folder under the log's name makes the first write fail.
    fs::create_directories(file);
    Log::Info("first");
    StepSeconds(31);
    fs::remove(file);
    Log::Info("second");

    // This makes 59 seconds, just short of the second write at 60. The line that failed earlier
    // must still be waiting then.
    StepSeconds(28);
    EXPECT_FALSE(fs::exists(file));
    StepSeconds(2);
    EXPECT_THAT(ReadTextFile(file), MatchesRegex("[^\n]*first\n[^\n]*second\n"));
}

TEST_F(PlayerLog, ItIsWrittenWhenTheWindowIsMinimisedSinceNoFrameFollows) {
    Install();
    Log::Info("last words");
    engine->SetPaused(true);

    EXPECT_THAT(ReadTextFile(file), EndsWith("last words\n"));
}

TEST_F(PlayerLog, LinesOfAnotherThreadKeepTheirOrderThroughFlushesOnWorkersAndTheMainThread) {
    Relaunch([](EngineOptions& options) { options.virtualTime = false; });
    Logger& logger = Install();

    int written = 0;
    {
        const std::jthread writer([&](const std::stop_token& stop) {
            do {
                Log::Info("{}", written++);
                std::this_thread::yield();
            } while (!stop.stop_requested());
        });

        for (int frame = 0; frame < 10'000 && !fs::exists(file); ++frame) {
            // Each step exceeds the thirty seconds, so every frame makes a write due; the short
            // sleep gives a worker time to do it.
            engine->Step(31);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(fs::exists(file)) << "no worker has flushed";

        for (int frame = 0; frame < 100; ++frame) {
            engine->Step(31);
            logger.Flush();
        }
    }
    // Tearing down the engine writes the remaining lines. The writer has been joined by the end of
    // the block above, so the count is final.
    engine.reset();

    std::istringstream lines(ReadTextFile(file));
    int read = 0;
    for (std::string line; std::getline(lines, line); ++read) {
        // The text after the tab must equal the line's index, so a lost, doubled or swapped line
        // shows up where it happens.
        ASSERT_EQ(line.substr(line.find('\t') + 1), std::to_string(read));
    }
    EXPECT_EQ(read, written);
}

} // namespace
} // namespace varelon
