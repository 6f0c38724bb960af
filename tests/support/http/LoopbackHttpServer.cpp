/*
 * Serves prepared HTTP replies to tests over the loopback interface. One thread accepts
 * connections and gives each its own thread, which reads a single request, records it, looks up
 * the reply by path and closes the socket. The replies, the recorded requests and the release and
 * stop flags are shared with the test's threads under m_mutex, and m_changed signals their
 * changes. A reply has to be set with Answer before its request arrives, or the client gets a 404.
 * Destruction wakes and joins all the threads before it closes the listening socket and the pipe.
 */
#include "tests/support/http/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace engine::testing {
namespace {

const char* ReasonOf(int status) {
    switch (status) {
        case 200: return "OK";
        case 204: return "No Content";
        case 301: return "Moved Permanently";
        case 404: return "Not Found";
        case 500: return "Internal Server Error";
        case 503: return "Service Unavailable";
        // Other codes still make a valid status line, for example "HTTP/1.1 418 Status".
        default: return "Status";
    }
}

// Returns a listening socket that the caller must close; port is set only on success.
int ListenOnLoopback(int& port) {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) throw std::runtime_error("LoopbackHttpServer: no socket");
    const int yes = 1;
    ::setsockopt(s, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose a free one, so servers running side by side do not collide;
    // getsockname then tells which.
    addr.sin_port = 0;
    socklen_t len = sizeof(addr);
    if (::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) != 0 || ::listen(s, 16) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(s);
        throw std::runtime_error("LoopbackHttpServer: cannot listen on 127.0.0.1");
    }
    // The port is in network byte order: unconverted, 8080 (0x1F90) would read as 36895 (0x901F)
    // on a little-endian machine.
    port = ntohs(addr.sin_port);
    return s;
}

void SendAll(int s, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take just part of the data, hence the loop. Without MSG_NOSIGNAL, a client that
        // has hung up would raise SIGPIPE and end the test program.
        const ssize_t n = ::send(s, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    m_listen = ListenOnLoopback(m_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0) throw std::runtime_error("LoopbackHttpServer: no pipe");
    // Started last, because the loop uses both the socket and the pipe.
    m_acceptor = std::thread([this] { AcceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // Set under the lock, so a connection cannot check the flag, miss the notify and then
        // sleep on.
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_changed.notify_all();
    // The byte is never read, so the pipe stays readable and the acceptor sees it even if it was
    // not yet in poll.
    const char byte = 0;
    (void)!::write(m_wake[1], &byte, 1);
    // The acceptor goes first, as it is what adds to m_connections. The mutex must be free during
    // the joins, because Serve needs it to finish.
    m_acceptor.join();
    for (std::thread& t : m_connections) t.join();
    ::close(m_listen);
    ::close(m_wake[0]);
    ::close(m_wake[1]);
}

std::string LoopbackHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + std::string(path);
}

void LoopbackHttpServer::Answer(std::string path, Reply reply) {
    std::lock_guard lock(m_mutex);
    // Replaces an earlier reply for the path. The key is the whole request target, so "/a?x=1" and
    // "/a" are different entries.
    m_replies[std::move(path)] = std::move(reply);
}

void LoopbackHttpServer::ReleaseHeld() {
    {
        std::lock_guard lock(m_mutex);
        // Nothing here clears the flag, so held replies requested later go out at once.
        m_released = true;
    }
    m_changed.notify_all();
}

std::vector<std::string> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(m_mutex);
    std::vector<std::string> paths;
    for (const auto& r : m_requests) paths.push_back(r.path);
    return paths;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::Received() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

bool LoopbackHttpServer::WaitForRequests(std::size_t count, double timeoutSeconds) const {
    std::unique_lock lock(m_mutex);
    // Counts from the server's start, not from this call: after two requests, waiting for one more
    // takes a count of 3. Returns false on timeout.
    return m_changed.wait_for(lock, std::chrono::duration<double>(timeoutSeconds),
                              [&] { return m_requests.size() >= count; });
}

std::string LoopbackHttpServer::RefusedUrl(std::string_view path) {
    // A port that was just free: bound, then closed without listening.
    int port = 0;
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof(addr);
    // sin_port is still 0 from the initialiser, so the kernel picks the port here too.
    if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0 &&
        ::getsockname(s, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
        port = ntohs(addr.sin_port);
    if (s >= 0) ::close(s);
    return "http://127.0.0.1:" + std::to_string(port == 0 ? 9 : port) + std::string(path);
}

void LoopbackHttpServer::AcceptLoop() {
    for (;;) {
        pollfd fds[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) continue;
        // Checked before the listener, so stopping wins over a connection that is still waiting.
        if (fds[1].revents) return;
        if (!(fds[0].revents & POLLIN)) continue;
        const int s = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (s < 0) continue;
        std::lock_guard lock(m_mutex);
        // Serve owns s from here and closes it. The thread object stays in the list until the
        // destructor joins it.
        m_connections.emplace_back([this, s] { Serve(s); });
    }
}

void LoopbackHttpServer::Serve(int s) {
    // The request line and headers, then as much body as Content-Length says.
    std::string in;
    char buffer[4096];
    std::size_t headerEnd = std::string::npos;
    // Searches the whole text again after each read, since the blank line may be split between two
    // reads.
    while ((headerEnd = in.find("\r\n\r\n")) == std::string::npos && in.size() < 65536) {
        pollfd fd{s, POLLIN, 0};
        // The five seconds limit each wait, not the whole request.
        if (::poll(&fd, 1, 5000) <= 0) break;
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        in.append(buffer, static_cast<std::size_t>(n));
    }
    // An incomplete head gets no answer and is not recorded, so WaitForRequests does not count it.
    if (headerEnd == std::string::npos) {
        ::close(s);
        return;
    }
    Request received;
    received.head = in.substr(0, headerEnd);
    const auto firstSpace = in.find(' ');
    const auto secondSpace = in.find(' ', firstSpace + 1);
    received.method = in.substr(0, firstSpace);
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so this takes 2 characters from 4: "/a".
    received.path = firstSpace == std::string::npos ? "/" : in.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::size_t length = 0;
    for (std::string_view key : {"Content-Length: ", "content-length: "})
        if (const auto at = received.head.find(key); at != std::string::npos)
            length = std::stoul(received.head.substr(at + key.size()));
    // Skips the four bytes of the blank line; part of the body may have come with the headers.
    received.body = in.substr(headerEnd + 4);
    while (received.body.size() < length) {
        pollfd fd{s, POLLIN, 0};
        if (::poll(&fd, 1, 5000) <= 0) break;
        const ssize_t n = ::recv(s, buffer, sizeof(buffer), 0);
        if (n <= 0) break;
        received.body.append(buffer, static_cast<std::size_t>(n));
    }
    // Copied now, because received is moved into the list before the lookup.
    const std::string path = received.path;

    Reply reply;
    {
        // Recording and lookup share one lock, so an Answer made after WaitForRequests sees this
        // request can only affect later ones.
        std::unique_lock lock(m_mutex);
        m_requests.push_back(std::move(received));
        const auto it = m_replies.find(path);
        if (it != m_replies.end())
            reply = it->second;
        else
            reply = Reply::Status(404, "not found");
        m_changed.notify_all();
        // Waiting gives up the mutex, so other connections carry on. Only stopping cuts the delay
        // short; ReleaseHeld does not, and a hold begins after the delay.
        if (reply.delaySeconds > 0)
            m_changed.wait_for(lock, std::chrono::duration<double>(reply.delaySeconds), [&] { return m_stopping; });
        if (reply.hold) m_changed.wait(lock, [&] { return m_released || m_stopping; });
        // A server being destroyed sends nothing more; the client just sees the connection close.
        if (m_stopping) reply.drop = true;
    }
    if (!reply.drop) {
        std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " " + ReasonOf(reply.status) + "\r\n";
        out += "Content-Type: " + reply.contentType + "\r\n";
        out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
        // Tells the client not to reuse the connection, as one request is all that Serve reads.
        out += "Connection: close\r\n\r\n";
        out += reply.body;
        SendAll(s, out);
    }
    ::shutdown(s, SHUT_RDWR);
    ::close(s);
}

}  // namespace engine::testing
