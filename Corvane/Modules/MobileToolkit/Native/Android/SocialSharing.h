#pragma once
// The plug-in's share sheet. An image is written as JPEG to the data folder under the name the
// plug-in gives, then shared by its path. The name comes from outside the program, so only a
// plain file name is accepted: anything that could point elsewhere is refused with an error, and
// nothing is written or shared.
#include "Corvane/Modules/MobileToolkit/Native/Android/ANFeature.h"
#include "Corvane/Modules/MobileToolkit/Native/ISocialSharing.h"

namespace Corvane::Android {

class SocialSharing final : public ANFeature, public ISocialSharing {
public:
    std::string_view m_FeatureName() const override { return "SocialSharing"; }

    // The data folder + "/" + the plug-in's name; empty when the name is refused.
    std::string GetShareImageLocation() override;
    void ShareText(std::string subject, std::string text) override;
    void ShareImageWithCaption(std::string subject, std::string text, const engine::Texture2D& image) override;

private:
    // The plug-in's name when it is a plain file name, else empty (the refusal logged).
    std::string ShareImageName();
};

}  // namespace Corvane::Android
