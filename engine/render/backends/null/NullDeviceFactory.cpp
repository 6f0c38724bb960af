/*
 * Makes a NullDevice, sets its recording flag before the caller can use it, and hands over
 * ownership as a RenderDevice.
 */
#include "engine/render/RenderDevices.h"
#include "engine/render/backends/null/NullDevice.h"

namespace engine {

std::unique_ptr<RenderDevice> CreateNullDevice(Vector2Int screenSize, bool recordDraws) {
    auto device = std::make_unique<NullDevice>(screenSize);
    device->SetRecording(recordDraws);
    return device;
}

}  // namespace engine
