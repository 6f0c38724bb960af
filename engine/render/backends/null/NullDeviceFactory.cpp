#include "engine/render/RenderDevices.h"
#include "engine/render/backends/null/NullDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> CreateNullDevice(Vector2Int screenSize) { return std::make_unique<NullDevice>(screenSize); }

}  // namespace engine
