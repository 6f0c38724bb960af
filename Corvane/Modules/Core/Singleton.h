#pragma once
// A plain object that exists once per process, made on first use and kept to the end.
// T needs a parameterless constructor; a protected one works when T befriends Singleton<T>.
#include <memory>

namespace Corvane {

template <class T> class Singleton {
public:
    static T& Instance() {
        if (!instance) instance.reset(new T());
        return *instance;
    }

protected:
    Singleton() = default;

private:
    static inline std::unique_ptr<T> instance;
};

}  // namespace Corvane
