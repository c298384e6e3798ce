#pragma once
// LoopbackHttpServer: a small HTTP/1.0 server on 127.0.0.1 (a free port), started and stopped by
// the test that owns it. Each path answers with a body, a status, a body cut short after its
// headers promised all of it, or silence (a stalling server).
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace ks::test {

class LoopbackHttpServer {
public:
    enum class Behaviour { Serve, Truncate, Stall };
    struct Route {
        int status = 200;
        std::string body;
        Behaviour behaviour = Behaviour::Serve;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Answers `path` ("/game.zip") from now on.
    void route(const std::string& path, Route answer);
    // "http://127.0.0.1:PORT" (no trailing slash).
    std::string base() const;
    // How many requests have arrived.
    int requests() const { return requestCount.load(); }

private:
    void serve();
    void answer(int connection);

    int listener = -1;
    int port = 0;
    std::atomic<bool> stopping{false};
    std::atomic<int> requestCount{0};
    std::mutex mutex;
    std::map<std::string, Route> routes;
    std::vector<std::thread> handlers;
    std::thread acceptor;
};

}  // namespace ks::test
