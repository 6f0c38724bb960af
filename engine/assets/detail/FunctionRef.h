#pragma once
// A non-owning reference to a callable, for callbacks that do not outlive the call they are
// passed to (no allocation, unlike std::function).
#include <memory>
#include <type_traits>
#include <utility>

namespace engine::detail {

template <class Signature> class FunctionRef;

template <class R, class... Args> class FunctionRef<R(Args...)> {
public:
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, FunctionRef>>>
    FunctionRef(F&& f)  // NOLINT: implicit by design
        : m_object(const_cast<void*>(static_cast<const void*>(std::addressof(f)))), m_call([](void* o, Args... a) -> R {
              return (*static_cast<std::remove_reference_t<F>*>(o))(std::forward<Args>(a)...);
          }) {}

    R operator()(Args... a) const { return m_call(m_object, std::forward<Args>(a)...); }

private:
    void* m_object;
    R (*m_call)(void*, Args...);
};

}  // namespace engine::detail
