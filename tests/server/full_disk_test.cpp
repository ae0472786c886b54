#include "backend_fixture.h"
#include "platform/library/disk/files.h"
#include "server/wire_client.h"
#include "support/temp_folder.h"

#include <boost/beast/http.hpp>
#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

#include <sys/mount.h>
#include <sys/statvfs.h>

namespace varelon {
namespace {

/// The exit code of the run inside the mount space when it may not mount a disk there.
constexpr int kNoSmallDisk = 77;

std::pair<int, std::string> Get(std::uint16_t port, const std::string& target) {
    namespace beast = boost::beast;
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    boost::asio::ip::tcp::resolver resolver(io);
    stream.connect(resolver.resolve("127.0.0.1", std::to_string(port)));
    beast::http::request<beast::http::empty_body> request(beast::http::verb::get, target, 11);
    request.set(beast::http::field::host, "127.0.0.1");
    beast::http::write(stream, request);
    beast::flat_buffer buffer;
    beast::http::response<beast::http::string_body> response;
    beast::http::read(stream, buffer, response);
    return {static_cast<int>(response.result_int()), response.body()};
}

/// The server's store on a small disk of its own, which a hostile player fills.
class FullDisk : public BackendTest {
public:
    /// Mounts the disk where the service keeps its store; false where no mount can be made.
    bool MountSmallDisk() {
        std::filesystem::create_directories(folder / "server");
        return mount("tmpfs", (folder / "server").c_str(), "tmpfs", 0, "size=8m") == 0;
    }

    /// A game of its own key, signed in as the player of that device.
    std::unique_ptr<WireClient> SignIn(int key, const std::string& device) {
        auto client = std::make_unique<WireClient>(http->Port(), WireClient::Key(key));
        const Json custom = client->Call("Test-CreateToken", Json::Object{{"clientID", device}});
        const Json signedIn =
            client->Ask(Json::Object{{"op", "auth.customToken"}, {"customToken", custom["value"]["token"]}});
        if (signedIn["value"]["idToken"].IsString()) client->token = signedIn["value"]["idToken"].AsString();
        return client;
    }

    /// Takes all but `room` bytes of the disk with a file of no use, which the test can remove.
    void TakeTheRoom(std::size_t room) {
        struct statvfs disk{};
        ASSERT_EQ(statvfs((folder / "server").c_str(), &disk), 0);
        const auto free = static_cast<std::size_t>(disk.f_bavail) * disk.f_frsize;
        std::ofstream filler(folder / "server" / "filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'x');
        for (std::size_t written = 0; written + room + block.size() <= free; written += block.size())
            filler.write(block.data(), static_cast<std::streamsize>(block.size()));
    }

    /// A write of 64 KiB to the caller's own record.
    static Json Hoard(WireClient& client, const std::string& uid) {
        return client.Ask(Json::Object{
            {"op", "db.set"}, {"path", "player/" + uid + "/hoard"}, {"value", std::string(1 << 16, 'h')}});
    }
};

TEST_F(FullDisk, DISABLED_OnASmallDisk) {
    if (!MountSmallDisk()) std::exit(kNoSmallDisk);
    overHttp = true;
    Start();

    auto player = SignIn(0, "device-a");
    player->Call("Test-BecomePlayer");
    ASSERT_EQ(player->Call("Test-Grant", Json::Object{{"amount", 5}})["value"]["gems"], Json(5));
    const std::string uid = player->Call("Test-BecomePlayer")["value"]["pid"].AsString();

    // A hostile player fills what room is left with a record of their own, until the server says no.
    TakeTheRoom(256 * 1024);
    Json refused;
    for (int write = 0; write < 100 && refused.IsNull(); ++write) {
        const Json reply = player->Ask(Json::Object{{"op", "db.set"},
                                                    {"path", "player/" + uid + "/junk"},
                                                    {"value", fmt::format("{:32768}", write)}});
        if (reply.Contains("error")) refused = reply["error"];
    }
    ASSERT_FALSE(refused.IsNull()) << "the disk never filled";
    EXPECT_EQ(refused["code"], Json("resource-exhausted")) << refused.ToString();
    EXPECT_THAT(refused["message"].AsString(), testing::HasSubstr("disk is full"));

    // A larger change than the last is refused alike, and the health check says why.
    TakeTheRoom(0);
    EXPECT_EQ(Hoard(*player, uid)["error"]["code"], Json("resource-exhausted"));
    EXPECT_EQ(Get(http->Port(), "/healthz"),
              std::make_pair(503, std::string("the store cannot write: the server's disk is full\n")));

    // What only reads goes on: a function that reads, a record, and the sign-in of a known player.
    EXPECT_EQ(player->Call("Test-ReadGems")["value"], Json(5));
    EXPECT_EQ(player->Read(fmt::format("wallet/{}/gems", uid)), Json(5));
    auto again = SignIn(1, "device-a");
    EXPECT_FALSE(again->token.empty()) << "a known player could not sign in";
    EXPECT_EQ(again->Call("Test-ReadGems")["value"], Json(5));

    // With room again, the next change is stored, and the server says that it is well.
    std::filesystem::remove(folder / "server" / "filler");
    EXPECT_EQ(Hoard(*player, uid), Json(Json::Object{{"reply", player->lastId}, {"value", Json::Object{}}}));
    EXPECT_EQ(player->Call("Test-Grant", Json::Object{{"amount", 1}})["value"]["gems"], Json(6));
    EXPECT_EQ(Get(http->Port(), "/healthz"), std::make_pair(200, std::string("ok\n")));
    EXPECT_EQ(again->Call("Test-ReadGems")["value"], Json(6));
}

TEST(FullDiskServer, RefusesChangesClearlyKeepsServingReadsAndSaysSoInItsHealthCheck) {
    // The run above, in a mount space of its own, where it may mount a small disk.
    const TempFolder folder;
    const auto self = std::filesystem::read_symlink("/proc/self/exe");
    const auto said = folder / "said.txt";
    const std::string command = fmt::format(
        "/usr/bin/unshare --map-root-user --mount --propagation private '{}' "
        "--gtest_filter=FullDisk.DISABLED_OnASmallDisk --gtest_also_run_disabled_tests > '{}' 2>&1",
        self.string(), said.string());
    const int status = std::system(command.c_str());
    const std::string output = ReadTextFile(said);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kNoSmallDisk)
        GTEST_SKIP() << "A small disk cannot be mounted here.";
    if (output.starts_with("unshare:")) GTEST_SKIP() << output;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << output;
}

} // namespace
} // namespace varelon
