/*
 * Reaches Java classes and objects through one process-wide bridge, and carries messages from Java
 * back to scene objects. Each JavaObject shares ownership of the bridge that made its reference,
 * so the reference goes back to that same bridge even after Use installs another. Messages take
 * the opposite path: they are queued for the world's main thread and look up their target when
 * they run.
 */
#include "engine/platform/JavaBridge.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace engine {

namespace {

// Made on first use, so Use works even from another file's static initialiser.
std::shared_ptr<IJavaBridge>& TheBridge() {
    static std::shared_ptr<IJavaBridge> bridge;
    return bridge;
}

}  // namespace

void JavaBridge::Use(std::shared_ptr<IJavaBridge> bridge) { TheBridge() = std::move(bridge); }

const std::shared_ptr<IJavaBridge>& JavaBridge::Current() { return TheBridge(); }

void JavaBridge::DeliverMessage(std::string objectName, std::string method, std::string text) {
    World* world = World::TryCurrent();
    if (!world) {
        Log::Warning("[JavaBridge] no running world for the message " + method + " to \"" + objectName + "\"");
        return;
    }
    // The strings are moved into the task because it outlives this call. The name is resolved
    // inside it, so an object created between the post and the run is still found.
    world->mainThread().Post([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
        GameObject* target = GameObject::Find(objectName);
        if (!target) {
            Log::Warning("[JavaBridge] the message " + method + " found no object named \"" + objectName + "\"");
            return;
        }
        target->SendMessage(method, MessageArg(text));
    });
}

JavaObject& JavaObject::operator=(JavaObject&& other) noexcept {
    if (this != &other) {
        // The old reference must be released while m_bridge is still the bridge that issued it.
        Reset();
        m_bridge = std::move(other.m_bridge);
        // Zeroing the source keeps its destructor from releasing the same reference again.
        m_ref = std::exchange(other.m_ref, 0);
    }
    return *this;
}

void JavaObject::Reset() {
    if (m_ref && m_bridge) m_bridge->Release(m_ref);
    m_ref = 0;
    m_bridge.reset();
}

JavaObject JavaObject::Class(std::string_view className) {
    const std::shared_ptr<IJavaBridge>& bridge = JavaBridge::Current();
    if (!bridge) {
        Log::Error("[JavaBridge] no Java bridge in this build: class " + std::string(className) + " is not available");
        return {};
    }
    const JavaRef ref = bridge->FindClass(className);
    if (!ref) Log::Error("[JavaBridge] Java class not found: " + std::string(className));
    // A failed lookup holds no bridge, so a null object does not keep one alive.
    return JavaObject(ref ? bridge : nullptr, ref);
}

JavaObject JavaObject::PlayerClass() {
    const std::shared_ptr<IJavaBridge>& bridge = JavaBridge::Current();
    if (!bridge) {
        Log::Error("[JavaBridge] no Java bridge in this build: the player class is not available");
        return {};
    }
    const JavaRef ref = bridge->PlayerClass();
    return JavaObject(ref ? bridge : nullptr, ref);
}

JavaObject JavaObject::GetStaticObject(std::string_view field) const {
    if (!m_ref) return {};
    return Wrap(m_bridge->GetStaticObject(m_ref, field));
}

std::string JavaObject::GetStaticString(std::string_view field) const {
    if (!m_ref) return {};
    return m_bridge->GetStaticString(m_ref, field);
}

}  // namespace engine
