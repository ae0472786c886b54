/*
 * Tests the game server over real WebSocket connections made with WireClient. Serve() runs an
 * HttpServer inside the test process, while ServerProcess forks and runs the varelon-server
 * binary, so that a test can set its environment, limit its descriptors, signal it and read its
 * exit status. Tests of the separate process take a port from FreePort and reach it through
 * ConnectWhenUp, which retries until a handshake succeeds. A player's sign-in lives in the
 * client's secret and token, so copying those fields lets another socket act as the same player.
 */
#include "platform/library/disk/files.h"
#include "platform/library/encoding/digests.h"
#include "platform/library/encoding/hex.h"
#include "server/functions/functions_test.h"
#include "server/http_server.h"
#include "server/wire_client.h"

#include <boost/asio/ip/tcp.hpp>

#include <csignal>
#include <sstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace varelon::server {
namespace {

/// Games on one server over HTTP, with every server function and the small tables of the function tests.
class NetworkedGames : public FunctionsTest {
public:
    // Must run before Game(), which reads the port from http; until then http is null.
    void Serve() {
        FunctionRegistry functions;
        RegisterServerFunctions(functions);
        service = std::make_shared<Service>(
            ServiceOptions{.dataFolder = folder / "server", .tablesFolder = folder / "tables"},
            std::move(functions));
        http = std::make_unique<HttpServer>(service, HttpServerOptions{});
        http->Start();
    }

    // Each number gives its own client key, so the server takes two numbers for two clients:
    // Key(1) is the number 2 written as 32 hex digits.
    std::unique_ptr<WireClient> Game(int number) {
        return std::make_unique<WireClient>(http->Port(), WireClient::Key(number));
    }

    // Declared before http, so http is destroyed first, while the fixture still holds the service.
    std::shared_ptr<Service> service;
    std::unique_ptr<HttpServer> http;
};

TEST_F(NetworkedGames, TwoGamesBecomeFriendsAndSeeEachOthersScores) {
    Serve();
    auto anna = Game(1);
    auto ben = Game(2);
    const std::string annaId = anna->BecomePlayer("device-anna");
    const std::string benId = ben->BecomePlayer("device-ben");

    const Json code = ben->Read("player/" + benId)["friendCode"];
    // The order of the two requests decides their answers: the first one waits as PENDING, and the
    // one in the opposite direction completes the pair as ACCEPTED.
    EXPECT_EQ(anna->Call("Player-AddFriendByCode", Json::Object{{"code", code}})["value"]["status"],
              "PENDING");
    EXPECT_EQ(ben->Call("Player-SendFriendRequest", Json::Object{{"uid", annaId}})["value"]["status"],
              "ACCEPTED");
    // Raw pointers, because an initializer list would have to copy the unique_ptrs.
    for (auto* game : {anna.get(), ben.get()})
        ASSERT_TRUE(game->Call("Hearts-ConsumeHeart").Contains("value"));
    // The lower score is reported first, so the order expected below, 250 before 150, can't come
    // from the order of arrival.
    ASSERT_TRUE(
        anna->Call("Levels-ReportScore", Json::Object{{"id", "level1"}, {"score", 150}}).Contains("value"));
    ASSERT_TRUE(
        ben->Call("Levels-ReportScore", Json::Object{{"id", "level1"}, {"score", 250}}).Contains("value"));

    for (auto* game : {anna.get(), ben.get()}) {
        const Json rows = game->Call("Levels-GetLeaderboard",
                                     Json::Object{{"level", "level1"}, {"score", 0}})["value"]["leaderboard"];
        // Fatal on a wrong size, since the checks below index both rows.
        ASSERT_EQ(rows.Size(), 2u) << rows.ToString();
        EXPECT_EQ(rows[0]["player"], benId);
        EXPECT_EQ(rows[0]["score"], 250);
        EXPECT_EQ(rows[1]["player"], annaId);
        EXPECT_EQ(rows[1]["score"], 150);
    }
}

TEST_F(NetworkedGames, ConcurrentPurchasesAndParcelCollectionsNeverOverspendOrGrantTwice) {
    Serve();
    auto anna = Game(1);
    auto ben = Game(2);
    const std::string annaId = anna->BecomePlayer("device-anna");
    const std::string benId = ben->BecomePlayer("device-ben");
    ASSERT_TRUE(anna->Call("Player-SendFriendRequest", Json::Object{{"uid", benId}}).Contains("value"));
    ASSERT_TRUE(ben->Call("Player-SendFriendRequest", Json::Object{{"uid", annaId}}).Contains("value"));
    // The taunt needs the friendship made just above; the parcel that the devices compete for is
    // then read from Ben's mailbox.
    const Json taunt = Json::Object{{"player", benId}, {"level", "level1"}, {"score", 1200}};
    ASSERT_EQ(anna->Call("Player-SendTaunt", taunt)["value"]["sent"], "SENT");
    const Json parcel = ben->Read("mailbox/" + benId)["parcels"][0]["parcelID"];

    // Each of Anna's 100 gems may buy one box of bombs at 30, and each of Ben's devices tries his one parcel.
    constexpr int kDevices = 8;
    std::atomic<int> bought = 0;
    std::atomic<int> collected = 0;
    {
        // Each std::jthread joins in its destructor, so leaving this scope waits for every device.
        // Without that, the counts and the wallet below could be read while purchases were still
        // running.
        std::vector<std::jthread> devices;
        for (int device = 0; device < kDevices; ++device) {
            // The device number is captured by value because the loop changes it; the rest is
            // captured by reference and outlives the threads.
            devices.emplace_back([&, device] {
                // Buyers use keys 10 to 17 and collectors 30 to 37, apart from Anna's 1 and Ben's
                // 2. With the copied secret and token they act as those players without a new
                // sign-in. The original clients make no calls meanwhile, so their fields can be
                // read without a lock.
                auto buyer = Game(10 + device);
                buyer->secret = anna->secret;
                buyer->token = anna->token;
                auto collector = Game(30 + device);
                collector->secret = ben->secret;
                collector->token = ben->token;
                // Eight devices trying twice make 16 attempts, far more than the gems can pay for.
                for (int attempt = 0; attempt < 2; ++attempt) {
                    if (buyer->Call("Store-PurchaseWithCurrency", Json::Object{{"buy", "bombs"}})
                            .Contains("value"))
                        ++bought;
                }
                const Json accepted =
                    collector->Call("Parcels-AcceptParcels", Json::Object{{"parcels", Json::Array{parcel}}});
                // Adds up the parcels granted rather than the replies, so a parcel handed out
                // twice would show as 2.
                collected += static_cast<int>(accepted["value"]["acceptedParcels"].Size());
            });
        }
    }
    // Three boxes cost 90 of the 100 gems, and the 10 left can't buy a fourth; any overspending
    // would change both this count and the wallet.
    EXPECT_EQ(bought, 3);
    EXPECT_EQ(collected, 1);
    const Json wallet = anna->Read("wallet/" + annaId);
    EXPECT_EQ(wallet["basicCurrency"], 10);
}

/// The server as its own process, which the test may kill outright.
class ServerProcess {
public:
    /// Runs with the options and settings given besides, its standard error into `errors` when given, and
    /// with at most `descriptors` open files when given.
    ServerProcess(std::filesystem::path data, std::filesystem::path tables, std::uint16_t port,
                  std::vector<std::string> options = {},
                  std::vector<std::pair<std::string, std::string>> settings = {},
                  const std::filesystem::path& errors = {}, rlim_t descriptors = 0) {
        // Resolves the running test's own path, so the server binary must lie in the same
        // directory, whatever the working directory is.
        const auto program = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "varelon-server";
        std::vector<std::string> arguments = {
            program.string(), "--listen",     fmt::format("127.0.0.1:{}", port), "--data-dir", data.string(),
            "--tables",       tables.string()};
        arguments.insert(arguments.end(), options.begin(), options.end());
        // These pointers refer into the strings of `arguments`, so every option has to be inserted
        // before this; a later insertion could move the strings and leave the pointers dangling.
        std::vector<char*> argv;
        for (auto& argument : arguments)
            argv.push_back(argument.data());
        argv.push_back(nullptr);
        pid = fork();
        // Everything in this branch happens in the child, so the settings and the limit leave the
        // test process as it was.
        if (pid == 0) {
            for (const auto& [name, value] : settings)
                ::setenv(name.c_str(), value.c_str(), 1);
            if (!errors.empty()) {
                // Truncating gives each run a log of its own even when two runs name the same
                // file.
                const int file = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
                ::dup2(file, STDERR_FILENO);
            }
            if (descriptors > 0) {
                // Sets the soft and the hard limit alike, so that an unprivileged server can't
                // raise it again; the limit carries over through execv.
                const rlimit limit{descriptors, descriptors};
                ::setrlimit(RLIMIT_NOFILE, &limit);
            }
            execv(argv[0], argv.data());
            // Reached only when execv fails. _exit ends the child without running the test
            // program's exit handlers a second time, and 127 stays distinct from the server's own
            // exit status of 1.
            _exit(127);
        }
    }

    // The check matters: after Kill the pid is 0, and signalling 0 would reach the test's whole
    // process group, while a failed fork leaves -1, which addresses every process it may signal.
    ~ServerProcess() {
        if (pid > 0) Kill(SIGTERM);
    }

    /// Answers the exit status.
    int Kill(int signal) {
        ::kill(pid, signal);
        // This is the raw wait status, not the exit code: 0 means a normal exit with code 0, an
        // exit with code 1 reads as 256, and a death by signal needs the WIFSIGNALED macros.
        // Waiting also means that the process has ended, and its log is complete, when this
        // returns.
        int status = 0;
        waitpid(pid, &status, 0);
        pid = 0;
        return status;
    }

    pid_t pid = 0;
};

/// Connects as soon as the server listens, within ten seconds.
std::unique_ptr<WireClient> ConnectWhenUp(std::uint16_t port, int number) {
    // 200 attempts with 50 ms between them make the ten seconds. The WireClient constructor throws
    // while nothing listens or the handshake fails, which counts here as not up yet.
    for (int attempt = 0; attempt < 200; ++attempt) {
        try {
            return std::make_unique<WireClient>(port, WireClient::Key(number));
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    }
    // Records a failure without ending the test, so callers have to check for null before they use
    // the client.
    ADD_FAILURE() << "the server did not start";
    return nullptr;
}

// Binding to port 0 makes the kernel choose an unused port; the probe closes on return, which
// leaves the port for the server to bind.
std::uint16_t FreePort() {
    boost::asio::io_context io;
    boost::asio::ip::tcp::acceptor probe(io, {boost::asio::ip::make_address("127.0.0.1"), 0});
    return probe.local_endpoint().port();
}

TEST_F(NetworkedGames, AfterSigkillAndARestartEveryAcknowledgedChangeIsThereAndTheLevelCarriesOn) {
    const std::uint16_t port = FreePort();
    auto server = std::make_unique<ServerProcess>(folder / "server", folder / "tables", port);
    auto game = ConnectWhenUp(port, 1);
    ASSERT_TRUE(game);
    const std::string player = game->BecomePlayer("device-anna");
    for (int box = 0; box < 3; ++box) {
        ASSERT_TRUE(
            game->Call("Store-PurchaseWithCurrency", Json::Object{{"buy", "bombs"}}).Contains("value"));
    }
    ASSERT_TRUE(game->Call("Hearts-ConsumeHeart").Contains("value"));
    ASSERT_TRUE(
        game->Call("Levels-ReportScore", Json::Object{{"id", "level1"}, {"score", 150}}).Contains("value"));
    // The next level starts; its heart is spent, and then the server dies.
    ASSERT_TRUE(game->Call("Hearts-ConsumeHeart").Contains("value"));
    // Kept from before the kill, to be compared with what the restarted server reads back.
    const Json hearts = game->Read("hearts/" + player);
    ASSERT_FALSE(hearts.IsNull());
    // SIGKILL can't be caught, so the server gets no chance to save anything on its way out;
    // whatever the new process finds was written earlier.
    const int status = server->Kill(SIGKILL);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    // The new process starts on the same data folder before the old object is destroyed; the old
    // one's pid is already 0, so its destructor signals nothing.
    server = std::make_unique<ServerProcess>(folder / "server", folder / "tables", port);
    auto again = ConnectWhenUp(port, 1);
    ASSERT_TRUE(again);
    // Copied instead of signing in again, so the calls below also show that the sign-in outlives
    // the restart. The id is carried over as well, because a fresh client would begin at 101
    // again, with ids already used under this key.
    again->secret = game->secret;
    again->token = game->token;
    // The same game goes on numbering its requests under its key.
    again->lastId = game->lastId;
    const auto read = [&](const std::string& root) { return again->Read(root + "/" + player); };
    // Comes to 17: 100 less 90 for the three boxes, and 7 more.
    EXPECT_EQ(read("wallet")["basicCurrency"], 100 - 3 * 30 + 5 + 2);
    EXPECT_EQ(read("map")["level1"], Json::Parse(R"({"score": 150, "stars": 1})"));
    EXPECT_EQ(read("hearts"), hearts);

    // The level that was under way is won on the new server, with the same sign-in.
    const Json won = again->Call("Levels-ReportScore", Json::Object{{"id", "level2"}, {"score", 320}});
    ASSERT_TRUE(won.Contains("value")) << won.ToString();
    EXPECT_EQ(won["value"]["stars"], 3);
    // The whole status must be 0, so the server has to handle the signal and exit normally; dying
    // from it would give 15.
    EXPECT_EQ(server->Kill(SIGTERM), 0) << "a SIGTERM stops the server cleanly";
}

/// The processor time that the process has used so far.
std::chrono::duration<double> ProcessorTime(pid_t pid) {
    const std::string stat = ReadTextFile(fmt::format("/proc/{}/stat", pid));
    // After the name in parentheses, which may hold spaces: user time and system time are fields 14 and 15.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    // The text starts at field 3, just past the closing parenthesis and a space, so eleven reads
    // leave the stream at field 14.
    for (int skipped = 3; skipped < 14; ++skipped)
        fields >> field;
    double user = 0;
    double system = 0;
    fields >> user >> system;
    // The kernel counts in clock ticks: at 100 ticks a second, 30 user and 20 system ticks are 0.5
    // seconds.
    return std::chrono::duration<double>((user + system) / static_cast<double>(::sysconf(_SC_CLK_TCK)));
}

TEST_F(NetworkedGames, WithFewDescriptorsTheServerRefusesConnectionsPastThemAndServesAgainWhenSomeClose) {
    const std::uint16_t port = FreePort();
    const auto errors = folder / "server.log";
    ServerProcess server(folder / "server", folder / "tables", port, {}, {}, errors, 64);
    // Connected before the flood, so this game already holds its descriptor when the others run
    // out.
    auto game = ConnectWhenUp(port, 1);
    ASSERT_TRUE(game);
    game->BecomePlayer("device-anna");

    // Connections that the kernel takes on the server's behalf, more than the descriptors it may open.
    boost::asio::io_context io;
    std::vector<boost::asio::ip::tcp::socket> idle;
    for (int connection = 0; connection < 100; ++connection) {
        idle.emplace_back(io).connect({boost::asio::ip::make_address("127.0.0.1"), port});
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    // Measured over two seconds in which nothing is asked of the server. A loop that kept retrying
    // a failing accept could use up to two seconds of one processor; less than half a second is
    // allowed.
    const auto before = ProcessorTime(server.pid);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    EXPECT_LT(ProcessorTime(server.pid) - before, std::chrono::milliseconds(500)) << "it does not spin";
    EXPECT_TRUE(game->Call("Hearts-ConsumeHeart").Contains("value")) << "a game that is in is still served";
    EXPECT_TRUE(
        game->Call("Levels-ReportScore", Json::Object{{"id", "level1"}, {"score", 150}}).Contains("value"))
        << "and its store still opens what it needs";

    idle.clear();
    // Closing the idle sockets frees descriptors once the server notices, and the retries in
    // ConnectWhenUp allow for that delay.
    EXPECT_TRUE(ConnectWhenUp(port, 2)) << "served again";
    EXPECT_EQ(server.Kill(SIGTERM), 0) << "no sanitizer stopped it";
    // Read only after Kill has waited for the exit, so no line can still be on its way.
    const std::string logged = ReadTextFile(errors);
    std::size_t lines = 0;
    for (std::size_t at = logged.find("one more is refused"); at != std::string::npos;
         at = logged.find("one more is refused", at + 1))
        ++lines;
    EXPECT_GE(lines, 1u);
    // With 64 descriptors at most, at least 36 of the 100 connections can't be held, yet the log
    // may not grow with each of them.
    EXPECT_LE(lines, 2u) << "once at once, and once with the count";
}

TEST_F(NetworkedGames, TheCapsOnWhatOneClientHoldsComeFromTheSettings) {
    const std::uint16_t port = FreePort();
    ServerProcess server(folder / "server", folder / "tables", port, {},
                         {{"VARELON_MAX_UNSIGNED_PER_ADDRESS", "2"}});
    auto first = ConnectWhenUp(port, 1);
    ASSERT_TRUE(first);
    // Neither client signs in, and both stay open, so together they fill the cap of 2 and the
    // third handshake has to fail.
    WireClient second(port, WireClient::Key(2));
    EXPECT_THROW(WireClient(port, WireClient::Key(3)), boost::system::system_error);

    const auto errors = folder / "refused.log";
    // Uses a data folder of its own, since the first server is still running on the other one.
    ServerProcess wrong(folder / "other", folder / "tables", FreePort(), {},
                        {{"VARELON_MAX_REQUESTS_IN_FLIGHT", "many"}}, errors);
    int status = 0;
    ::waitpid(wrong.pid, &status, 0);
    // The process ended by itself and was reaped above; clearing the pid keeps the destructor from
    // signalling a number that may belong to another process by then.
    wrong.pid = 0;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
    EXPECT_NE(ReadTextFile(errors).find("VARELON_MAX_REQUESTS_IN_FLIGHT=many"), std::string::npos);
}

/// An ad network's word that the player watched an ad, signed with the secret, as the server's clock reads
/// now.
Json AdConfirmation(const std::string& playerId, const std::string& secret) {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    const std::string timestamp = std::to_string(now);
    // The signed text joins timestamp, event id, player, rewards and secret in this order with no
    // separators; a change in order or value gives another digest. The loot field is sent but not
    // signed.
    const std::string signature = ToHex(Md5(AsBytes(timestamp + "EVENT" + playerId + "1" + secret)));
    return Json::Object{{"appUserId", playerId}, {"rewards", "1"},         {"eventId", "EVENT"},
                        {"loot", "adbonus"},     {"timestamp", timestamp}, {"signature", signature}};
}

TEST_F(NetworkedGames, TheServersSecretsComeFromTheEnvironmentOrTheSecretsFileAndNeverReachItsLog) {
    const auto secrets = folder / "secrets.env";
    WriteFileAtomically(secrets,
                        "# the ad networks' secret\nVARELON_AD_CALLBACK_SECRET=FromTheFile0123456789\n",
                        FileAccess::OwnerOnly);
    const auto errors = folder / "server.log";
    // Both runs get the same secrets file. The first has nothing else, so the file's value must
    // count; the second also sets the variable, which must then replace it.
    const std::pair<const char*, std::vector<std::pair<std::string, std::string>>> runs[] = {
        {"FromTheFile0123456789", {}},
        {"FromTheEnvironment0123", {{"VARELON_AD_CALLBACK_SECRET", "FromTheEnvironment0123"}}},
    };
    int number = 0;
    for (const auto& [secret, settings] : runs) {
        const std::uint16_t port = FreePort();
        ServerProcess server(folder / "server", folder / "tables", port, {"--secrets", secrets.string()},
                             settings, errors);
        auto game = ConnectWhenUp(port, ++number);
        ASSERT_TRUE(game);
        const std::string player = game->BecomePlayer(fmt::format("device-{}", number));
        // Never signs in, so it sends no token: the signature has to carry the authority for the
        // call.
        WireClient network(port, WireClient::Key(100 + number));
        const Json forged =
            network.Call("Callbacks-RewardForAd", AdConfirmation(player, "NotTheSecret000000"));
        EXPECT_EQ(forged["error"]["code"], Json("permission-denied")) << secret;
        // One side is made a std::string so that the text is compared and not two pointers. In the
        // second run this picks the file's value, which must no longer be accepted.
        const std::string other = secret == std::string("FromTheFile0123456789") ? "FromTheEnvironment0123"
                                                                                 : "FromTheFile0123456789";
        EXPECT_EQ(network.Call("Callbacks-RewardForAd", AdConfirmation(player, other))["error"]["code"],
                  Json("permission-denied"))
            << "the environment wins over the file";
        const Json confirmed = network.Call("Callbacks-RewardForAd", AdConfirmation(player, secret));
        EXPECT_EQ(confirmed["value"]["status"], Json("OK")) << secret << ": " << confirmed.ToString();
        EXPECT_EQ(server.Kill(SIGTERM), 0);

        const std::string logged = ReadTextFile(errors);
        // Guards the checks below, which an empty log would pass without proving anything.
        EXPECT_NE(logged.find("varelon-server stopped"), std::string::npos) << "the log was read";
        for (const char* kept : {"FromTheFile0123456789", "FromTheEnvironment0123"})
            EXPECT_EQ(logged.find(kept), std::string::npos) << "the log holds a secret";
    }
}

} // namespace
} // namespace varelon::server
