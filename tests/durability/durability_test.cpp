#include "durability/game_process.h"
#include "platform/application/virtual_display.h"
#include "platform/cloud/cloud_app.h"
#include "platform/cloud/cloud_transport.h"
#include "platform/library/disk/files.h"
#include "platform/library/json/json.h"
#include "support/temp_folder.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <map>
#include <random>
#include <thread>

#include <fcntl.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace varelon {
namespace {

using namespace std::chrono_literals;

/// The seed of a run: the one given in VARELON_DURABILITY_SEED, or a new one, which the test prints.
std::uint64_t RunSeed() {
    if (const char* given = std::getenv("VARELON_DURABILITY_SEED")) return std::stoull(given);
    return std::random_device()();
}

/// What the player had been told was done, and the call that was under way when the game died.
struct Acknowledged {
    std::optional<Json> state;
    std::optional<Json> underWay;

    void Hear(const GameLine& line) {
        if (line.kind == "SENT") underWay = Json::Parse(line.rest);
        if (line.kind == "ACKED" || line.kind == "START") {
            state = Json::Parse(line.rest);
            underWay.reset();
        }
        if (line.kind == "FAILED") underWay.reset();
    }
};

/// Why the records that a launch found do not keep what was acknowledged; nothing if they do.
std::optional<std::string> WhatWasLost(const Acknowledged& before, const Json& found) {
    if (!before.state) return std::nullopt;
    const Json& acked = *before.state;
    const auto said = [&](std::string_view what) {
        return fmt::format("{}: acknowledged {}, found {}{}", what, acked.ToString(), found.ToString(),
                           before.underWay ? ", with " + before.underWay->ToString() + " under way" : "");
    };
    for (const auto& [level, stars] : acked["stars"].AsObject()) {
        if (found["stars"][level].TryInt64().value_or(0) < stars.TryInt64().value_or(0))
            return said("stars were lost");
    }
    // A win that was kept may complete a set of macarons, which bakes a booster and starts the set again.
    const bool winUnderWay = before.underWay && before.underWay->Contains("win");
    const auto startedAgain = [&](const std::string& item) {
        if (!winUnderWay || found["items"][item].TryInt64().value_or(0) != 0) return false;
        return std::ranges::any_of(found["items"].AsObject(), [&](const auto& entry) {
            return entry.first != item &&
                   entry.second.TryInt64().value_or(0) > acked["items"][entry.first].TryInt64().value_or(0);
        });
    };
    for (const auto& [item, count] : acked["items"].AsObject()) {
        if (found["items"][item].TryInt64().value_or(0) < count.TryInt64().value_or(0) && !startedAgain(item))
            return said("items were lost");
    }
    if (found == acked) return std::nullopt;

    // Only the call under way may have been kept, and then all of it.
    if (winUnderWay) {
        if (found["gems"].TryInt64() >= acked["gems"].TryInt64()) return std::nullopt;
        return said("gems were lost");
    }
    if (before.underWay && before.underWay->Contains("buy")) {
        const bool paid = found["gems"].TryInt64() < acked["gems"].TryInt64();
        bool got = false;
        for (const auto& [item, count] : found["items"].AsObject())
            got = got || count.TryInt64() > acked["items"][item].TryInt64().value_or(0);
        if (paid && got && found["stars"] == acked["stars"]) return std::nullopt;
        return said("a purchase was kept in part");
    }
    return said("the records changed with nothing under way");
}

TEST(Durability, AWinKeptWhileUnderWayMayStartASetOfMacaronsAgainButLosesNothingElse) {
    const Acknowledged before{.state =
                                  Json::Parse(R"({"stars": {"a": 1}, "gems": 1, "items": {"macaron": 9}})"),
                              .underWay = Json::Parse(R"({"win": "b", "score": 100})")};
    const auto found = [](std::string_view items) {
        return Json::Parse(fmt::format(R"({{"stars": {{"a": 1, "b": 3}}, "gems": 5, "items": {}}})", items));
    };
    EXPECT_EQ(WhatWasLost(before, found(R"({"macaron": 0, "booster": 1})")), std::nullopt);
    EXPECT_NE(WhatWasLost(before, found(R"({"macaron": 0})")), std::nullopt) << "nothing was baked";
    EXPECT_NE(WhatWasLost(before, found(R"({"macaron": 4, "booster": 1})")), std::nullopt);
    const Acknowledged idle{.state = before.state};
    EXPECT_NE(WhatWasLost(idle, found(R"({"macaron": 0, "booster": 1})")), std::nullopt)
        << "without a win under way";
}

/// Where a launch is killed.
enum class Moment { FirstLaunch, StartUp, DuringALevel, AfterAWin, DuringAPurchase, AnyTime };

constexpr std::string_view NameOf(Moment moment) {
    constexpr std::string_view names[] = {"first launch", "start-up",          "during a level",
                                          "after a win",  "during a purchase", "any time"};
    return names[static_cast<int>(moment)];
}

TEST(Durability, AGameKilledAtRandomMomentsKeepsWhatItAcknowledgedAndStartsAgain) {
    const std::uint64_t seed = RunSeed();
    std::cout << "Seed " << seed << "; VARELON_DURABILITY_SEED=" << seed << " repeats this run.\n";
    SCOPED_TRACE(fmt::format("VARELON_DURABILITY_SEED={}", seed));
    std::mt19937_64 chance(seed);
    const TempFolder folder;
    const auto data = folder / "data";
    Acknowledged acknowledged;
    std::map<Moment, int> kills;

    const auto deadline = std::chrono::steady_clock::now() + 30s;
    for (int launch = 0; std::chrono::steady_clock::now() < deadline || launch < 3; ++launch) {
        const Moment moment = launch == 0 ? Moment::FirstLaunch
                                          : static_cast<Moment>(std::uniform_int_distribution(1, 5)(chance));
        SCOPED_TRACE(fmt::format("launch {}, to be killed {}", launch + 1, NameOf(moment)));
        GameProcess game(PlayerProgram(), {data.string(), std::to_string(seed + launch), "1000"});
        const auto started = std::chrono::steady_clock::now();
        const auto killAt =
            started + std::chrono::milliseconds(std::uniform_int_distribution(0, 4000)(chance));
        bool reachedTheMap = false;
        bool killed = false;
        int acksToGo = std::uniform_int_distribution(0, 3)(chance);
        while (!killed) {
            const auto line = game.ReadLine(moment == Moment::FirstLaunch || moment == Moment::StartUp
                                                ? std::optional(killAt)
                                                : std::nullopt,
                                            90s);
            if (!line) {
                ASSERT_TRUE(moment == Moment::FirstLaunch || moment == Moment::StartUp)
                    << "the game fell silent; it said:\n"
                    << game.Said();
                break;
            }
            ASSERT_NE(line->kind, "ERROR") << line->rest << "\n" << game.Said();
            if (line->kind == "START") {
                const auto lost = WhatWasLost(acknowledged, Json::Parse(line->rest));
                ASSERT_FALSE(lost) << *lost;
            }
            if (line->kind == "MAP") reachedTheMap = true;
            acknowledged.Hear(*line);
            const bool sent = line->kind == "SENT";
            switch (moment) {
            case Moment::DuringALevel:
                killed = line->kind == "MAP" && line->rest == "VarelonGrid"
                             ? true
                             : sent && line->rest.find("take") != std::string::npos;
                break;
            case Moment::AfterAWin:
                killed = line->kind == "ACKED" && game.LastSent().find("win") != std::string::npos &&
                         acksToGo-- <= 0;
                break;
            case Moment::DuringAPurchase:
                if (sent && line->rest.find("buy") != std::string::npos && acksToGo-- <= 0) {
                    std::this_thread::sleep_for(
                        std::chrono::microseconds(std::uniform_int_distribution(0, 20000)(chance)));
                    killed = true;
                }
                break;
            case Moment::AnyTime:
                killed = reachedTheMap && std::chrono::steady_clock::now() - started > 1s &&
                         std::uniform_int_distribution(0, 30)(chance) == 0;
                break;
            default:
                break;
            }
        }
        const int status = game.Kill(SIGKILL);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the game ended by itself with " << status << ":\n"
            << game.Said();
        ++kills[moment];
    }

    // One more launch, played to its end: it reaches the map with everything there, and quits cleanly.
    GameProcess last(PlayerProgram(), {data.string(), std::to_string(seed), "3"});
    bool started = false;
    while (const auto line = last.ReadLine(std::nullopt, 90s)) {
        ASSERT_NE(line->kind, "ERROR") << line->rest;
        if (line->kind == "START") {
            started = true;
            const auto lost = WhatWasLost(acknowledged, Json::Parse(line->rest));
            ASSERT_FALSE(lost) << *lost;
        }
    }
    EXPECT_TRUE(started) << last.Said();
    EXPECT_EQ(last.Wait(), 0) << last.Said();
    EXPECT_EQ(StoreCheck(data / "backend" / "backend.sqlite"), "ok");

    std::string tally;
    for (const auto& [moment, count] : kills)
        tally += fmt::format(" {} {};", NameOf(moment), count);
    std::cout << "Killed with SIGKILL:" << tally << "\n";
}

/// A backend that hears nothing and says nothing.
class Unanswered final : public ICloudTransport {
public:
    void SetReceiver(Receiver) override {}
    void Send(Json) override {}
};

/// The seed, and where the small disk is mounted, for the test that runs on it.
constexpr const char* kSmallDisk = "VARELON_SMALL_DISK";

/// Fills the disk that holds the file until at most `room` bytes are left free on it.
void FillDisk(const std::filesystem::path& filler, std::uint64_t room) {
    const int file = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    ASSERT_GE(file, 0);
    const std::vector<char> zeros(64 * 1024, 0);
    while (true) {
        struct statvfs disk{};
        ASSERT_EQ(fstatvfs(file, &disk), 0);
        const std::uint64_t free = std::uint64_t{disk.f_bavail} * disk.f_frsize;
        if (free <= room) break;
        const std::size_t size =
            std::min<std::uint64_t>(zeros.size(), std::max<std::uint64_t>(free - room, 4096));
        if (::write(file, zeros.data(), size) <= 0) break;
    }
    ::close(file);
}

/// Plays a launch to its end; answers its exit code. Whatever it acknowledges is heard.
int PlayToTheEnd(GameProcess& game, Acknowledged& acknowledged) {
    while (const auto line = game.ReadLine(std::nullopt, 90s)) {
        if (line->kind == "START") {
            const auto lost = WhatWasLost(acknowledged, Json::Parse(line->rest));
            EXPECT_FALSE(lost) << *lost;
        }
        acknowledged.Hear(*line);
    }
    return game.Wait();
}

/// How many of the lines that it wrote say that the disk is full, in the game's words or the system's.
int DiskFullLines(const std::string& said) {
    int count = 0;
    for (std::size_t start = 0; start < said.size();) {
        const std::size_t end = std::min(said.find('\n', start), said.size());
        const std::string_view line(said.data() + start, end - start);
        const bool full = line.find("disk is full") != std::string_view::npos ||
                          line.find("No space left on device") != std::string_view::npos;
        count += full ? 1 : 0;
        start = end + 1;
    }
    return count;
}

// Run by the next test on a small disk of its own; it is not run by itself.
TEST(Durability, DISABLED_OnASmallDisk) {
    const char* mounted = std::getenv(kSmallDisk);
    ASSERT_TRUE(mounted) << "runs on the disk that the full-disk test mounts";
    const std::uint64_t seed = RunSeed();
    std::mt19937_64 chance(seed);
    const std::filesystem::path disk = mounted;
    const auto data = disk / "data";
    const auto filler = disk / "filler";
    Acknowledged acknowledged;

    // A new install's first word with its backend is to keep its secret; with no room for it the game says,
    // in its own words, that the disk is full.
    {
        const auto signIn = disk / "cloud";
        std::filesystem::create_directory(signIn);
        FillDisk(filler, 0);
        try {
            CloudApp cloud(CloudOptions{.folder = signIn}, std::make_unique<Unanswered>());
            ADD_FAILURE() << "the secret was kept on a full disk";
        } catch (const std::exception& failure) {
            EXPECT_THAT(failure.what(), testing::HasSubstr("The disk is full"));
            EXPECT_THAT(failure.what(), testing::Not(testing::HasSubstr("No space left on device")));
        }
        std::filesystem::remove(filler);
        std::filesystem::remove_all(signIn);
    }

    // First launches, and launches after them, on a disk that has little room left or none.
    for (int attempt = 0; attempt < 4; ++attempt) {
        const std::uint64_t room = std::uniform_int_distribution(0, 300)(chance) * 1024;
        SCOPED_TRACE(fmt::format("a launch with {} KiB free", room / 1024));
        FillDisk(filler, room);
        GameProcess cramped(PlayerProgram(), {data.string(), std::to_string(seed + attempt), "30"});
        const int status = PlayToTheEnd(cramped, acknowledged);
        // A launch may stop short of the map on a full disk, and a change may be refused, but never in
        // silence.
        const bool refused = cramped.Said().find("could not finish the request") != std::string::npos;
        if (status != 0 || refused) EXPECT_GE(DiskFullLines(cramped.Said()), 1) << cramped.Said();
        std::cout << fmt::format("With {} KiB free the game {}.\n", room / 1024,
                                 status != 0 ? "said why it could not start"
                                 : refused   ? "played and said which changes it could not keep"
                                             : "played");

        std::filesystem::remove(filler);
        GameProcess roomy(PlayerProgram(), {data.string(), std::to_string(seed + attempt), "3"});
        EXPECT_EQ(PlayToTheEnd(roomy, acknowledged), 0) << roomy.Said();
        EXPECT_NE(roomy.Said().find("START"), std::string::npos) << roomy.Said();
    }

    // With no room at all, the game that was played here says that the disk is full, and not that its
    // store is damaged, which would send the player to move it away.
    FillDisk(filler, 0);
    GameProcess full(PlayerProgram(), {data.string(), std::to_string(seed), "3"});
    PlayToTheEnd(full, acknowledged);
    EXPECT_GE(DiskFullLines(full.Said()), 1) << full.Said();
    EXPECT_EQ(full.Said().find("damaged"), std::string::npos) << full.Said();
    std::filesystem::remove(filler);

    // The disk fills while the game is played, and it is killed on the full disk.
    GameProcess game(PlayerProgram(), {data.string(), std::to_string(seed), "100000"});
    for (int acks = 0; acks < 3;) {
        const auto line = game.ReadLine(std::nullopt, 90s);
        ASSERT_TRUE(line) << game.Said();
        ASSERT_NE(line->kind, "ERROR") << game.Said();
        acknowledged.Hear(*line);
        acks += line->kind == "ACKED";
    }
    ::kill(game.Id(), SIGSTOP);
    FillDisk(filler, std::uniform_int_distribution(0, 64)(chance) * 1024);
    ::kill(game.Id(), SIGCONT);
    bool refused = false;
    for (int lines = 0; lines < 400; ++lines) {
        const auto line = game.ReadLine(std::nullopt, 90s);
        ASSERT_TRUE(line) << game.Said();
        ASSERT_NE(line->kind, "ERROR") << game.Said();
        acknowledged.Hear(*line);
        refused = refused || line->rest.find("could not finish the request") != std::string::npos;
    }
    if (refused) EXPECT_GE(DiskFullLines(game.Said()), 1) << game.Said();
    std::cout << fmt::format("When the disk filled during play, the game {}.\n",
                             refused ? "said which changes it could not keep"
                                     : "found room for every change");
    game.Kill(SIGKILL);

    std::filesystem::remove(filler);
    GameProcess again(PlayerProgram(), {data.string(), std::to_string(seed + 1), "3"});
    EXPECT_EQ(PlayToTheEnd(again, acknowledged), 0) << again.Said();
    EXPECT_NE(again.Said().find("START"), std::string::npos) << again.Said();
    EXPECT_EQ(again.Said().find("could not finish the request"), std::string::npos)
        << "with room again, every change is kept:\n"
        << again.Said();
    EXPECT_EQ(StoreCheck(data / "backend" / "backend.sqlite"), "ok");
}

TEST(Durability, AFullDiskLosesNothingAcknowledgedSaysSoAndTheGameStartsAgainWithRoom) {
    const std::uint64_t seed = RunSeed();
    std::cout << "Seed " << seed << "; VARELON_DURABILITY_SEED=" << seed << " repeats this run.\n";
    const TempFolder folder;
    std::filesystem::create_directory(folder / "disk");
    ::setenv(kSmallDisk, (folder / "disk").c_str(), 1);
    ::setenv("VARELON_DURABILITY_SEED", std::to_string(seed).c_str(), 1);
    // A mount of its own, in a mount space of its own, where the user may make one.
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    GameProcess run("/usr/bin/unshare",
                    {"--map-root-user", "--mount", "--propagation", "private", "sh", "-c",
                     "mount -t tmpfs -o size=24m tmpfs \"$1\" || exit 77; shift; exec \"$@\"", "sh",
                     (folder / "disk").string(), self.string(),
                     "--gtest_filter=Durability.DISABLED_OnASmallDisk", "--gtest_also_run_disabled_tests"});
    while (run.ReadLine(std::nullopt, 200s)) {
    }
    const int status = run.Wait();
    ::unsetenv(kSmallDisk);
    if (status == 77 || run.Said().starts_with("unshare:"))
        GTEST_SKIP() << "A small disk cannot be mounted here: " << run.Said();
    EXPECT_EQ(status, 0) << run.Said();
    std::cout << run.Said();
}

/// Plays a launch of the player to its end, and checks that it reached the map with everything acknowledged.
void PlayerKeepsEverything(const std::filesystem::path& data, std::uint64_t seed,
                           Acknowledged& acknowledged) {
    GameProcess player(PlayerProgram(), {data.string(), std::to_string(seed), "4"});
    EXPECT_EQ(PlayToTheEnd(player, acknowledged), 0) << player.Said();
    EXPECT_NE(player.Said().find("START"), std::string::npos) << player.Said();
}

TEST(Durability, TheGameInItsWindowKilledAtRandomMomentsStartsAgainWithEverything) {
    const std::uint64_t seed = RunSeed();
    std::cout << "Seed " << seed << "; VARELON_DURABILITY_SEED=" << seed << " repeats this run.\n";
    SCOPED_TRACE(fmt::format("VARELON_DURABILITY_SEED={}", seed));
    std::mt19937_64 chance(seed);
    std::optional<VirtualDisplay> display;
    try {
        display.emplace();
    } catch (const std::exception& failure) {
        GTEST_SKIP() << failure.what();
    }
    const TempFolder folder;
    const auto data = folder / "data";
    const auto program = std::filesystem::read_symlink("/proc/self/exe").replace_filename("varelon");
    Acknowledged acknowledged;
    std::vector<int> moments;
    // The desktop's message bus library keeps a buffer until the end of the process, which is no fault of
    // ours.
    const ScopedVariable noLeakCheck("ASAN_OPTIONS", "detect_leaks=0");

    // Its first launches, then those of a player who has played: each is killed while it starts, signs in
    // and shows its title.
    for (int launch = 0; launch < 6; ++launch) {
        if (launch == 3) PlayerKeepsEverything(data, seed, acknowledged);
        const int after = std::uniform_int_distribution(0, 3500)(chance);
        GameProcess game(program, {"--data-dir", data.string(), "--seed", std::to_string(seed + launch)});
        EXPECT_TRUE(game.RunsUntil(std::chrono::steady_clock::now() + std::chrono::milliseconds(after)))
            << "the game stopped by itself: " << game.Said();
        const int status = game.Kill(SIGKILL);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << game.Said();
        moments.push_back(after);
    }
    PlayerKeepsEverything(data, seed + 1, acknowledged);

    // And once it is left alone, it opens its window, loads its content and quits cleanly.
    GameProcess game(program, {"--data-dir", data.string()});
    EXPECT_TRUE(game.RunsUntil(std::chrono::steady_clock::now() + 6s)) << game.Said();
    ::kill(game.Id(), SIGTERM);
    game.RunsUntil(std::chrono::steady_clock::now() + 20s);
    EXPECT_EQ(game.Wait(), 0) << game.Said();
    const std::string log = ReadTextFile(data / "playerlog.log");
    EXPECT_NE(log.find("Setting BGM"), std::string::npos) << log;
    EXPECT_EQ(log.find("[EXCEPTION]"), std::string::npos) << log;
    EXPECT_EQ(StoreCheck(data / "backend" / "backend.sqlite"), "ok");

    std::string killed;
    for (const int after : moments)
        killed += fmt::format(" {} ms", after);
    std::cout << "The game in its window was killed with SIGKILL after" << killed << ".\n";
}
} // namespace
} // namespace varelon
