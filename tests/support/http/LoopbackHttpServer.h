#pragma once
// A small HTTP server on 127.0.0.1 for tests of code that makes web requests: each path answers
// as the test says (a status and a body, after a delay, held until released, or a connection
// dropped without an answer). It never leaves the machine and binds a free port of its own.
//
//   LoopbackHttpServer server;
//   server.Answer("/probe", Reply::Status(204));
//   server.Answer("/slow", Reply::Held());
//   Start(server.Url("/slow")); ... server.ReleaseHeld();
//
// Unknown paths answer 404. Connections are served on threads of the server's own; the
// destructor ends them (held answers are dropped).
#include <condition_variable>
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace engine::testing {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::string contentType = "application/json";
        double delaySeconds = 0.0;  // real time, before answering
        bool hold = false;          // answer only after ReleaseHeld()
        bool drop = false;          // close the connection without an answer

        static Reply Status(int status, std::string body = {}) {
            Reply r;
            r.status = status;
            r.body = std::move(body);
            return r;
        }
        static Reply Held(std::string body = {}) {
            Reply r = Status(200, std::move(body));
            r.hold = true;
            return r;
        }
        static Reply Delayed(double seconds, int status = 200) {
            Reply r = Status(status);
            r.delaySeconds = seconds;
            return r;
        }
        static Reply Dropped() {
            Reply r;
            r.drop = true;
            return r;
        }
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int port() const { return m_port; }
    // "http://127.0.0.1:<port>" + path.
    std::string Url(std::string_view path) const;
    void Answer(std::string path, Reply reply);
    // Lets every held answer go (and those held later, until Hold() again).
    void ReleaseHeld();

    struct Request {
        std::string method;
        std::string path;
        std::string head;  // the request line and headers as sent
        std::string body;
    };
    // Paths requested so far, in arrival order.
    std::vector<std::string> Requests() const;
    std::vector<Request> Received() const;
    // Waits (real time) until at least `count` requests arrived; false on time-out.
    bool WaitForRequests(std::size_t count, double timeoutSeconds = 5.0) const;

    // An address on 127.0.0.1 where nothing listens: connecting is refused at once.
    static std::string RefusedUrl(std::string_view path = "/");

private:
    void AcceptLoop();
    void Serve(int socket);

    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::map<std::string, Reply, std::less<>> m_replies;
    std::vector<Request> m_requests;
    bool m_released = false;
    bool m_stopping = false;
    std::vector<std::thread> m_connections;
    std::thread m_acceptor;
};

}  // namespace engine::testing
