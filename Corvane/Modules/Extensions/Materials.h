#pragma once
// Finding the material that a renamed copy was made from.
#include <string>

namespace engine {
class Material;
}

namespace Corvane {

class Materials {
public:
    // The material a copy named "<original><removeName>" was made from: m itself when its name
    // lacks removeName, else the first loaded material (creation order) named as the copy's name
    // without its last removeName.size() characters, or nullptr.
    static engine::Material* FindOriginalMaterial(engine::Material* m, const std::string& removeName);
};

}  // namespace Corvane
