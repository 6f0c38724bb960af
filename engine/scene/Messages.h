#pragma once
// Named handlers: the methods a type offers by name, for SendMessage / BroadcastMessage, delayed
// calls (Invoke) and persistent calls bound in content. Filled explicitly at start-up:
//
//   MessageRegistry::Register<Door>("Open", &Door::Open);          // void Open()
//   MessageRegistry::Register<Door>("SetCode", &Door::SetCode);    // void SetCode(int)
//
// A handler takes no argument or one of int, float, bool, std::string (const& or by value). A
// call with an argument reaches a handler without a parameter too (the argument is dropped); a
// handler with a parameter needs an argument of its type, otherwise the call is refused with an
// error. A handler registered for a base type serves every derived type; one registered for the
// exact type wins.
#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
template <class... P> struct HandlerArg { using type = void; };
template <class P> struct HandlerArg<P> { using type = std::remove_cvref_t<P>; };
}  // namespace detail

using MessageArg = std::variant<std::monostate, int, float, bool, std::string>;

enum class SendMessageOptions { RequireReceiver, DontRequireReceiver };

struct MessageHandler {
    std::string name;
    std::type_index type;
    int argIndex;  // MessageArg alternative the method takes (0: none)
    std::function<bool(const Object*)> isInstance;
    std::function<void(Object&, const MessageArg&)> call;
};

class MessageRegistry {
public:
    template <class T, class... P> static void Register(std::string name, void (T::*method)(P...)) {
        static_assert(sizeof...(P) <= 1, "a named handler takes at most one argument");
        static_assert(std::is_base_of_v<Object, T>, "named handlers belong to engine::Object types");
        MessageHandler h{std::move(name), std::type_index(typeid(T)), ArgIndex<P...>(),
                         [](const Object* o) { return dynamic_cast<const T*>(o) != nullptr; },
                         [method](Object& o, const MessageArg& arg) {
                             T& self = dynamic_cast<T&>(o);
                             if constexpr (sizeof...(P) == 0) {
                                 (void)arg;
                                 (self.*method)();
                             } else {
                                 using A = typename detail::HandlerArg<P...>::type;
                                 (self.*method)(std::get<A>(arg));
                             }
                         }};
        Add(std::move(h));
    }

    // The handler `name` of target's type, or nullptr.
    static const MessageHandler* Find(const Object& target, std::string_view name);
    // Calls it; false (with an error logged) when the argument does not fit. Exceptions travel.
    static bool Call(const MessageHandler& handler, Object& target, const MessageArg& arg);
    static std::size_t Count();

private:
    template <class... P> static constexpr int ArgIndex() {
        if constexpr (sizeof...(P) == 0) {
            return 0;
        } else {
            using A = typename detail::HandlerArg<P...>::type;
            static_assert(std::is_same_v<A, int> || std::is_same_v<A, float> || std::is_same_v<A, bool> ||
                              std::is_same_v<A, std::string>,
                          "a named handler argument is int, float, bool or std::string");
            if constexpr (std::is_same_v<A, int>)
                return 1;
            else if constexpr (std::is_same_v<A, float>)
                return 2;
            else if constexpr (std::is_same_v<A, bool>)
                return 3;
            else
                return 4;
        }
    }
    static void Add(MessageHandler handler);
};

}  // namespace engine
