/*
 * Installs a null device that counts preparations per shader name, then steps the warm-up cursor
 * until it reports that nothing is left. The test and the device share the map of counts by
 * reference. Types are registered and the device is installed before the first step.
 */
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/Shader.h"
#include "engine/render/backends/null/NullDevice.h"

namespace engine {
namespace {

class PrepareCounter : public NullDevice {
public:
    explicit PrepareCounter(std::map<std::string, int>& prepared) : m_prepared(prepared) {}
    void Prepare(const Shader& shader) override { ++m_prepared[shader.name()]; }

private:
    std::map<std::string, int>& m_prepared;
};

TEST(Shader, WarmingUpOneAtATimePreparesEveryShaderOnceThenStops) {
    RegisterRenderTypes();
    std::map<std::string, int> prepared;
    Graphics::SetDevice(std::make_unique<PrepareCounter>(prepared));
    std::size_t cursor = 0;
    int calls = 0;
    while (Shader::WarmupNextShader(cursor)) ++calls;
    // Guards the loop over the map below, which would pass without checking anything if no step
    // had run.
    EXPECT_GT(calls, 0);
    EXPECT_EQ(static_cast<std::size_t>(calls), cursor);
    for (const auto& [name, count] : prepared) EXPECT_EQ(count, 1) << name;
    EXPECT_EQ(prepared.count("Hidden/Blit"), 1u);

    const auto before = prepared;
    EXPECT_FALSE(Shader::WarmupNextShader(cursor));  // done: nothing more is prepared
    EXPECT_EQ(prepared, before);
    Graphics::Shutdown();
}

}  // namespace
}  // namespace engine
