// A connection's first bytes, as the HTTP server reads them: the request line, its headers and its body,
// a WebSocket upgrade and what follows it. Whatever arrives, the server answers or closes, and goes on.

#include "fuzz_backend.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include <sys/socket.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace asio = boost::asio;
    static varelon::fuzz::RunningServer server("http-request");
    static asio::io_context io;

    asio::ip::tcp::socket socket(io);
    boost::system::error_code error;
    // libFuzzer's own timer interrupts a call that waits; that is no answer of the server's.
    do {
        socket.close(error);
        socket.connect({asio::ip::make_address("127.0.0.1"), server.Port()}, error);
    } while (error == asio::error::interrupted);
    if (error) {
        std::fprintf(stderr, "The server no longer accepts: %s\n", error.message().c_str());
        std::abort();
    }
    // A server that neither answers nor closes is a fault, but not one to wait on for ever.
    const timeval limit{.tv_sec = 5, .tv_usec = 0};
    setsockopt(socket.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);

    asio::write(socket, asio::buffer(data, size), error);
    socket.shutdown(asio::ip::tcp::socket::shutdown_send, error);
    std::array<char, 4096> answer{};
    while (!error || error == asio::error::interrupted) {
        error = {};
        socket.read_some(asio::buffer(answer), error);
    }
    if (error == asio::error::would_block || error == asio::error::try_again) {
        std::fprintf(stderr, "The server neither answered nor closed in 5 s.\n");
        std::abort();
    }
    return 0;
}
