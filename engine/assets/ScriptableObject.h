#pragma once
// Data assets: objects made from typed JSON documents ({"$type": "Game.LevelTable", ...fields})
// instead of living on a scene object. A data asset type derives from ScriptableObject, lists
// its fields with VisitFields and registers with SerializedTypes.
#include <memory>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class ScriptableObject : public Object {
public:
    // The asset's file name without extension (empty for instances made in code).
    const std::string& name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

    template <class T> static std::unique_ptr<T> CreateInstance() {
        static_assert(std::is_base_of_v<ScriptableObject, T>, "CreateInstance makes ScriptableObject types");
        return std::make_unique<T>();
    }

private:
    std::string m_name;
};

}  // namespace engine
