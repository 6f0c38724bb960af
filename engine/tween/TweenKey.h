#pragma once
// Selects tweens for control by id or target: a string id, an int id, or an object (which
// matches tweens whose target is that object and tweens whose id is that object).
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

namespace detail {
struct TweenRecord;
struct TweenExtras;
}  // namespace detail

class TweenKey {
public:
    TweenKey(const char* id) : m_kind(Kind::String), m_string(id ? id : "") {}
    TweenKey(std::string_view id) : m_kind(Kind::String), m_string(id) {}
    TweenKey(const std::string& id) : m_kind(Kind::String), m_string(id) {}
    TweenKey(int id) : m_kind(Kind::Int), m_int(id) {}
    TweenKey(const Object* targetOrId) : m_kind(Kind::Object), m_object(targetOrId ? targetOrId->Id() : ObjectId{}) {}
    template <class T>
    TweenKey(const Handle<T>& targetOrId)
        : m_kind(Kind::Object), m_object(targetOrId.Get() ? targetOrId.Id() : ObjectId{}) {}

    // Every tween.
    static TweenKey All() { return TweenKey(); }

    bool Matches(const detail::TweenRecord& record, const detail::TweenExtras* extras) const;

private:
    TweenKey() = default;
    enum class Kind { All, String, Int, Object };
    Kind m_kind = Kind::All;
    std::string_view m_string;
    int m_int = 0;
    ObjectId m_object;
};

}  // namespace engine
