#pragma once
// The device's vibrator.
namespace Corvane {

class IVibrations {
public:
    virtual ~IVibrations() = default;
    virtual bool HasVibration() = 0;
    // A short buzz, on a device that has a vibrator.
    virtual void VibrateShort() = 0;
};

}  // namespace Corvane
