#pragma once

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace varelon {

/// A tiny HTTP server on a free port of 127.0.0.1. It answers one request at a time, on a thread of its own.
class LoopbackServer {
public:
    struct Request {
        std::string method;
        /// The path and the query.
        std::string target;
        /// By name in lower case.
        std::map<std::string, std::string> headers;
        std::string body;
    };

    struct Reply {
        int status = 200;
        std::string body;
        std::map<std::string, std::string> headers;
        /// Says nothing, and keeps the connection open until the client gives up.
        bool hang = false;
    };

    explicit LoopbackServer(std::function<Reply(const Request&)> answer);
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer();

    std::string UrlOf(const std::string& target = "/") const;

    /// Every request so far, oldest first.
    std::vector<Request> Requests() const;

private:
    void Serve(const std::stop_token& stop);
    void Converse(int connection, const std::stop_token& stop);

    std::function<Reply(const Request&)> answer;
    int listener;
    int port = 0;
    mutable std::mutex mutex;
    std::vector<Request> requests;
    std::jthread thread;
};

} // namespace varelon
