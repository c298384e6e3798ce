/*
 * Serves canned HTTP answers to tests over a loopback socket. One thread accepts connections and
 * hands each to a thread of its own, which reads the request, looks up its path and replies as the
 * route says. The route table is shared under a mutex, and an atomic stop flag ends the threads
 * when the server is destroyed.
 */
#include "tests/support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace ks::test {

namespace {

// Repeats because send may take only part of the data. MSG_NOSIGNAL turns a client that has hung
// up into an error return instead of a signal that would kill the test process, and the rest is
// then dropped.
void sendAll(int connection, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t sent = ::send(connection, data, size, MSG_NOSIGNAL);
        if (sent <= 0) return;
        data += sent;
        size -= static_cast<size_t>(sent);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    if (listener < 0) throw std::runtime_error("no socket");
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listener, 16) != 0)
        throw std::runtime_error("cannot listen on the loopback address");
    socklen_t length = sizeof address;
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    // Started last, because the thread uses the listener at once.
    acceptor = std::thread([this] { serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stopping = true;
    ::shutdown(listener, SHUT_RDWR);
    // The acceptor is joined before the handlers because it is the one that adds to that list;
    // after this the list can no longer grow.
    acceptor.join();
    for (auto& handler : handlers) handler.join();
    ::close(listener);
}

void LoopbackHttpServer::route(const std::string& path, Route answer) {
    std::lock_guard lock(mutex);
    routes[path] = std::move(answer);
}

std::string LoopbackHttpServer::base() const { return "http://127.0.0.1:" + std::to_string(port); }

void LoopbackHttpServer::serve() {
    while (!stopping) {
        pollfd waiting{listener, POLLIN, 0};
        // The 50 ms limit brings the loop back to the stop flag even when nobody connects.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int connection = ::accept(listener, nullptr, nullptr);
        if (connection < 0) continue;
        handlers.emplace_back([this, connection] {
            answer(connection);
            ::close(connection);
        });
    }
}

void LoopbackHttpServer::answer(int connection) {
    std::string request;
    char buffer[2048];
    // Reads up to the blank line that ends the headers, or until 16384 bytes have come. A client
    // that stays silent for a second is dropped without an answer and is not counted.
    while (request.find("\r\n\r\n") == std::string::npos && request.size() < 16384) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, 1000) <= 0) return;
        const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) return;
        request.append(buffer, static_cast<size_t>(got));
    }
    ++requestCount;
    // The path lies between the first two spaces: for "GET /game.zip HTTP/1.1" they are at 3 and
    // 13, which gives "/game.zip". A request without both gives an empty path.
    const size_t start = request.find(' ');
    const size_t end = start == std::string::npos ? start : request.find(' ', start + 1);
    const std::string path = end == std::string::npos ? "" : request.substr(start + 1, end - start - 1);
    Route found{404, "not found", Behaviour::Serve};
    {
        // The route is copied under the lock, so a slow or stalled answer does not block route()
        // or other requests.
        std::lock_guard lock(mutex);
        if (auto it = routes.find(path); it != routes.end()) found = it->second;
    }
    // Keeps the connection open and silent until the destructor sets the flag; without that check,
    // joining this thread would hang.
    if (found.behaviour == Behaviour::Stall) {
        while (!stopping) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return;
    }
    const std::string head = "HTTP/1.0 " + std::to_string(found.status) + " X\r\nContent-Type: application/zip\r\n" +
                             "Content-Length: " + std::to_string(found.body.size()) + "\r\nConnection: close\r\n\r\n";
    sendAll(connection, head.data(), head.size());
    // The header has already promised the full length, so for a body of 1000 bytes the client gets
    // 500 and then a closed connection.
    const size_t sent = found.behaviour == Behaviour::Truncate ? found.body.size() / 2 : found.body.size();
    sendAll(connection, found.body.data(), sent);
}

}  // namespace ks::test
