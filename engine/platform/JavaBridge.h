#pragma once
// The seam to an Android device's Java side: classes by name, static methods and fields, methods
// on objects, and messages the Java side sends back to a named scene object.
//
// This machine has no Java virtual machine, so nothing here talks to one: a build for a phone
// installs a bridge over JNI with `JavaBridge::Use`, tests install a recording one
// (RecordingJavaBridge.h). Without a bridge every class lookup answers a null object and the
// calls on null objects do nothing (an error is logged once per lookup), so a phone backend
// chosen by mistake on a desktop cannot crash the game.
//
//   JavaObject plugin = JavaObject::Class("com.example.Plugin");
//   plugin.CallStatic("Initialize", "Native");
//   JavaObject instance = plugin.GetStaticObject("Instance");
//   instance.Call("Vibrate", std::int64_t{33});           // a Java long
//   bool ok = instance.CallBool("IsReady");
//
// Arguments are tagged by their C++ type: std::string (or text) is a Java String, std::int32_t
// an int, std::int64_t a long. A JavaObject owns its reference and releases it when it goes.
// Main thread only, except `JavaBridge::DeliverMessage`, which may be called from any thread.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

using JavaArg = std::variant<std::string, std::int32_t, std::int64_t>;
using JavaArgs = std::vector<JavaArg>;
// A reference the bridge handed out; 0 is the null reference.
using JavaRef = std::uint64_t;

// What a bridge must do. Lookups that fail answer 0; calls on 0 are never made by JavaObject.
class IJavaBridge {
public:
    virtual ~IJavaBridge() = default;

    virtual JavaRef FindClass(std::string_view className) = 0;
    // The engine's own Java class that holds the running activity.
    virtual JavaRef PlayerClass() = 0;

    virtual void CallStatic(JavaRef javaClass, std::string_view method, const JavaArgs& args) = 0;
    virtual JavaRef GetStaticObject(JavaRef javaClass, std::string_view field) = 0;
    virtual std::string GetStaticString(JavaRef javaClass, std::string_view field) = 0;

    virtual void Call(JavaRef object, std::string_view method, const JavaArgs& args) = 0;
    virtual JavaRef CallObject(JavaRef object, std::string_view method, const JavaArgs& args) = 0;
    virtual bool CallBool(JavaRef object, std::string_view method, const JavaArgs& args) = 0;
    virtual std::string CallString(JavaRef object, std::string_view method, const JavaArgs& args) = 0;

    virtual void Release(JavaRef ref) = 0;
};

class JavaBridge {
public:
    // The bridge JavaObjects go through from now on (nullptr: none). Objects made before keep
    // the bridge they came from.
    static void Use(std::shared_ptr<IJavaBridge> bridge);
    static const std::shared_ptr<IJavaBridge>& Current();

    // What the Java side does to answer: the message `method` with one text argument, for the
    // scene object named `objectName`. It arrives in the next frame's PlatformCallbacks phase
    // (on every component of that object with a handler of that name); an object that is gone
    // by then drops it with a warning.
    static void DeliverMessage(std::string objectName, std::string method, std::string text);
};

class JavaObject {
public:
    JavaObject() = default;
    JavaObject(std::shared_ptr<IJavaBridge> bridge, JavaRef ref) : m_bridge(std::move(bridge)), m_ref(ref) {}
    ~JavaObject() { Reset(); }
    JavaObject(JavaObject&& other) noexcept
        : m_bridge(std::move(other.m_bridge)), m_ref(std::exchange(other.m_ref, 0)) {}
    JavaObject& operator=(JavaObject&& other) noexcept;
    JavaObject(const JavaObject&) = delete;
    JavaObject& operator=(const JavaObject&) = delete;

    // Through the current bridge; null (and an error logged) without one or when not found.
    static JavaObject Class(std::string_view className);
    static JavaObject PlayerClass();

    explicit operator bool() const { return m_ref != 0; }
    JavaRef ref() const { return m_ref; }
    // Releases the reference now.
    void Reset();

    template <class... A> void CallStatic(std::string_view method, A&&... args) const {
        if (m_ref) m_bridge->CallStatic(m_ref, method, Pack(std::forward<A>(args)...));
    }
    JavaObject GetStaticObject(std::string_view field) const;
    std::string GetStaticString(std::string_view field) const;

    template <class... A> void Call(std::string_view method, A&&... args) const {
        if (m_ref) m_bridge->Call(m_ref, method, Pack(std::forward<A>(args)...));
    }
    template <class... A> JavaObject CallObject(std::string_view method, A&&... args) const {
        if (!m_ref) return {};
        return Wrap(m_bridge->CallObject(m_ref, method, Pack(std::forward<A>(args)...)));
    }
    template <class... A> bool CallBool(std::string_view method, A&&... args) const {
        return m_ref && m_bridge->CallBool(m_ref, method, Pack(std::forward<A>(args)...));
    }
    template <class... A> std::string CallString(std::string_view method, A&&... args) const {
        if (!m_ref) return {};
        return m_bridge->CallString(m_ref, method, Pack(std::forward<A>(args)...));
    }

private:
    static JavaArg ToArg(std::string_view text) { return JavaArg(std::in_place_type<std::string>, text); }
    static JavaArg ToArg(const std::string& text) { return JavaArg(std::in_place_type<std::string>, text); }
    static JavaArg ToArg(const char* text) { return JavaArg(std::in_place_type<std::string>, text); }
    static JavaArg ToArg(std::int32_t value) { return JavaArg(std::in_place_type<std::int32_t>, value); }
    static JavaArg ToArg(std::int64_t value) { return JavaArg(std::in_place_type<std::int64_t>, value); }
    template <class... A> static JavaArgs Pack(A&&... args) {
        JavaArgs packed;
        packed.reserve(sizeof...(A));
        (packed.push_back(ToArg(std::forward<A>(args))), ...);
        return packed;
    }
    JavaObject Wrap(JavaRef ref) const { return JavaObject(ref ? m_bridge : nullptr, ref); }

    std::shared_ptr<IJavaBridge> m_bridge;
    JavaRef m_ref = 0;
};

}  // namespace engine
