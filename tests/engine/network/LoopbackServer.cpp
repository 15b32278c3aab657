/*
 * Sets up the routes, serves them on a separate thread and lets the tests read what arrived.
 * Handlers and tests run on different threads, so the last request and the count are shared under
 * one mutex. Each handler records the request before it answers, so a client that has its reply
 * can rely on the record. Shutdown wakes the stalled route first, then stops the server, then
 * joins the thread.
 */
#include "tests/engine/network/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

LoopbackServer::LoopbackServer()
{
    server_.Get("/hello", [this](const httplib::Request& request, httplib::Response& response) {
        remember(request);
        response.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [this](const httplib::Request& request, httplib::Response& response) {
        remember(request);
        response.set_content(request.body, "application/octet-stream");
    });
    server_.Get("/missing", [this](const httplib::Request& request, httplib::Response& response) {
        remember(request);
        response.status = 404;
        response.set_content("nope", "text/plain");
    });
    server_.Get("/empty", [this](const httplib::Request& request, httplib::Response& response) {
        remember(request);
        response.status = 200;
    });
    // Answers only after 5 s, or when the server stops.
    server_.Get("/slow", [this](const httplib::Request& request, httplib::Response& response) {
        remember(request);
        // Locked after remember, which takes the same non-recursive mutex and would deadlock
        // otherwise.
        std::unique_lock<std::mutex> lock(mutex_);
        // The wait gives up the mutex, so the counters stay readable while this route stalls. The
        // predicate also covers a stop that was set before the wait began.
        released_.wait_for(lock, std::chrono::seconds(5), [this] { return stopping_; });
        response.set_content("late", "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("the loopback server cannot bind a port");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

LoopbackServer::~LoopbackServer()
{
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    // Without this wake-up, shutdown could be held up by a stalled handler for as long as 5 s.
    released_.notify_all();
    server_.stop();
    thread_.join();
}

std::string LoopbackServer::url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

LoopbackServer::Seen LoopbackServer::lastRequest()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
}

int LoopbackServer::requestCount()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
}

void LoopbackServer::remember(const httplib::Request& request)
{
    std::lock_guard<std::mutex> lock(mutex_);
    last_ = Seen{request.method, request.path, request.body, {request.headers.begin(), request.headers.end()}};
    ++count_;
}

RefusingPort::RefusingPort()
{
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system choose; getsockname below reads the choice back.
    address.sin_port = 0;
    ::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    socklen_t length = sizeof(address);
    ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
}

RefusingPort::~RefusingPort() { ::close(socket_); }
