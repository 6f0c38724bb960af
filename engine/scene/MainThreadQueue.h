#pragma once
// Work for the main thread: asynchronous answers (SDK stand-ins, dialogs, web and ping
// completions) are posted here and run in the PlatformCallbacks phase of the next frame, never
// inside the call that started them. Post is safe from any thread; work posted while the queue
// runs waits for the next frame. An exception escaping an item is logged and the rest run.
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void Post(std::function<void()> fn);
    // Runs what was posted before this call.
    void Drain();
    std::size_t Pending() const;

private:
    mutable std::mutex m_mutex;
    std::vector<std::function<void()>> m_pending;
    std::vector<std::function<void()>> m_running;
};

}  // namespace engine
