// A real HTTP peer for the client's tests: cpp-httplib serving on 127.0.0.1
// at a port the system picks, on a thread of its own, with routes that
// answer, echo, fail and stall. It remembers the last request it received.
#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

class LoopbackServer {
public:
    // The last request the server saw.
    struct Seen {
        std::string method;
        std::string path;
        std::string body;
        std::multimap<std::string, std::string> headers;
    };

    LoopbackServer();
    ~LoopbackServer();

    std::string url(const std::string& path) const;
    Seen lastRequest();
    int requestCount();

private:
    void remember(const httplib::Request& request);

    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable released_;
    bool stopping_ = false;
    Seen last_;
    int count_ = 0;
};

// A local port with a bound socket that never listens: connecting to it is
// refused, and no other program can take it while this object lives.
class RefusingPort {
public:
    RefusingPort();
    ~RefusingPort();
    int port() const { return port_; }

private:
    int socket_ = -1;
    int port_ = 0;
};
