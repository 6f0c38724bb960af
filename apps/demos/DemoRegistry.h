#pragma once
// The demo executable's scenes, each registered by name from its own file under scenes/:
//
//   namespace {
//   const demos::DemoRegistration kBezier{"bezier", "an open and a closed path with followers",
//                                         [](engine::World& world) { ... }};
//   }
//
// The scene files are compiled into the executable (and the demo tests) as objects, never
// through a static library, so their registrations are never dropped by the linker.
#include <functional>
#include <string>
#include <vector>

namespace engine {
class World;
}

namespace demos {

struct DemoScene {
    std::string name;     // what --scene takes: lower case, words joined by '-'
    std::string summary;  // one line for --scene list
    std::function<void(engine::World&)> build;
};

class DemoRegistry {
public:
    // A second scene of the same name is refused with an error; the first stays.
    static bool Add(DemoScene scene);
    // In name order.
    static std::vector<const DemoScene*> All();
    static const DemoScene* Find(const std::string& name);
};

struct DemoRegistration {
    DemoRegistration(std::string name, std::string summary, std::function<void(engine::World&)> build);
};

// For scenes authored as content: adds Scenes/Demos/<file> as a scene called `name` and loads
// it (a file that cannot be read logs its problems and gives an empty scene, as every content
// scene does). False, with an error, when the scene cannot be added.
bool LoadContentScene(engine::World& world, const std::string& name, const std::string& file);

}  // namespace demos
