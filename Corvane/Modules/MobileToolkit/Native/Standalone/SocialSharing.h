#pragma once
// The desktop has no share sheet: sharing does nothing, and there is no place for the image.
#include "Corvane/Modules/MobileToolkit/Native/ISocialSharing.h"
#include "Corvane/Modules/MobileToolkit/Native/Standalone/StandaloneNativeFeature.h"

namespace Corvane::Standalone {

class SocialSharing final : public StandaloneNativeFeature, public ISocialSharing {
public:
    // engine::NotImplementedError.
    std::string GetShareImageLocation() override;
    void ShareText(std::string subject, std::string text) override;
    void ShareImageWithCaption(std::string subject, std::string text, const engine::Texture2D& image) override;
};

}  // namespace Corvane::Standalone
