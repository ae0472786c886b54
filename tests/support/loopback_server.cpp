/*
 * Answers HTTP requests on the loopback address from one background thread, one connection at a
 * time and one request on each. A request is read until it is whole, recorded, passed to the
 * callback and answered, after which the connection closes. The callback runs on the server's
 * thread, and the mutex guards the recorded requests that tests read from theirs. The waits for a
 * client watch the stop token, so that the destructor can end them.
 */
#include "support/loopback_server.h"

#include "platform/library/text/strings.h"

#include <fmt/format.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <span>
#include <system_error>

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace varelon {
namespace {

// Short polls let a stop request be noticed between them. A client that closes its end also counts
// as readable, and recv then returns 0.
bool WaitToRead(int socket, const std::stop_token& stop) {
    constexpr int kPollMilliseconds = 10;
    pollfd watched{.fd = socket, .events = POLLIN};
    while (!stop.stop_requested()) {
        if (poll(&watched, 1, kPollMilliseconds) > 0) return true;
    }
    return false;
}

/// False once the client has gone or the server stops.
bool ReceiveMore(int connection, std::string& received, const std::stop_token& stop) {
    std::array<char, 4096> chunk;
    const ssize_t count = WaitToRead(connection, stop) ? recv(connection, chunk.data(), chunk.size(), 0) : 0;
    if (count > 0) received.append(chunk.data(), static_cast<std::size_t>(count));
    return count > 0;
}

/// Nothing until all of it has arrived.
std::optional<LoopbackServer::Request> ParseRequest(const std::string& received) {
    // The head ends at the first empty line, and the body starts 4 characters on, past both line
    // ends.
    const std::size_t headEnd = received.find("\r\n\r\n");
    if (headEnd == std::string::npos) return std::nullopt;

    // Splitting at the line feed leaves a carriage return on each line but the last; Trim takes it
    // off the header values.
    const auto lines = Split(received.substr(0, headEnd), '\n');
    const auto words = Split(lines[0], ' ');
    LoopbackServer::Request request{
        .method = words.at(0), .target = words.at(1), .body = received.substr(headEnd + 4)};
    for (const std::string_view line : std::span(lines).subspan(1)) {
        const std::size_t colon = line.find(':');
        // Names are kept in lower case, so the lookup below finds the length however the client
        // spells it.
        request.headers[ToLower(line.substr(0, colon))] = Trim(line.substr(colon + 1));
    }

    // With a length of 10 and only 4 bytes of body so far, the caller reads more and parses
    // everything again from the start. Without the header the request counts as whole.
    const auto length = request.headers.find("content-length");
    if (length != request.headers.end() && request.body.size() < std::stoul(length->second))
        return std::nullopt;
    return request;
}

std::string TextOf(LoopbackServer::Reply reply) {
    reply.headers.emplace("Content-Length", std::to_string(reply.body.size()));
    std::string text = fmt::format("HTTP/1.1 {} Reply\r\nConnection: close\r\n", reply.status);
    for (const auto& [name, value] : reply.headers) {
        text += fmt::format("{}: {}\r\n", name, value);
    }
    return text + "\r\n" + reply.body;
}

} // namespace

LoopbackServer::LoopbackServer(std::function<Reply(const Request&)> answer)
    : answer(std::move(answer)), listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    // A proxy named in the developer's environment could not reach this server.
    setenv("no_proxy", "127.0.0.1", 1);

    // The port is left at zero, so the system picks a free one, and getsockname then writes it
    // into the address.
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    if (bind(listener, generic, size) != 0 || listen(listener, SOMAXCONN) != 0 ||
        getsockname(listener, generic, &size) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot listen on the loopback address");
    }

    port = ntohs(address.sin_port);
    // The thread starts last, since it uses the listener at once.
    thread = std::jthread([this](const std::stop_token& stop) { Serve(stop); });
}

LoopbackServer::~LoopbackServer() {
    // The thread is stopped and joined before the listener closes, because it polls that socket
    // until it ends.
    thread.request_stop();
    thread.join();
    close(listener);
}

std::string LoopbackServer::UrlOf(const std::string& target) const {
    return fmt::format("http://127.0.0.1:{}{}", port, target);
}

std::vector<LoopbackServer::Request> LoopbackServer::Requests() const {
    const std::scoped_lock lock(mutex);
    return requests;
}

void LoopbackServer::Serve(const std::stop_token& stop) {
    while (WaitToRead(listener, stop)) {
        const int connection = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;

        Converse(connection, stop);
        close(connection);
    }
}

void LoopbackServer::Converse(int connection, const std::stop_token& stop) {
    std::string received;
    std::optional<Request> request;
    while (!request) {
        if (!ReceiveMore(connection, received, stop)) return;
        request = ParseRequest(received);
    }

    {
        // Recorded before the reply, so a client that has its answer finds its request in the
        // list. The lock is released before the callback runs, which may therefore call Requests
        // itself.
        const std::scoped_lock lock(mutex);
        requests.push_back(*request);
    }

    const Reply reply = answer(*request);
    if (reply.hang) {
        // Sends nothing and holds the connection until the client sends more, closes it or the
        // server stops. No other client is served meanwhile.
        WaitToRead(connection, stop);
    } else {
        const std::string text = TextOf(reply);
        // Without the flag, writing to a client that has gone would raise SIGPIPE, which by
        // default ends the whole test process.
        send(connection, text.data(), text.size(), MSG_NOSIGNAL);
    }
}

} // namespace varelon
