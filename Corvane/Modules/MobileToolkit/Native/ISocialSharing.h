#pragma once
// The device's share sheet: a text, or a text with an image.
#include <string>

namespace engine {
class Texture2D;
}

namespace Corvane {

class ISocialSharing {
public:
    virtual ~ISocialSharing() = default;
    // Where the image to share is written (empty when there is no acceptable place).
    virtual std::string GetShareImageLocation() = 0;
    virtual void ShareText(std::string subject, std::string text) = 0;
    virtual void ShareImageWithCaption(std::string subject, std::string text, const engine::Texture2D& image) = 0;
};

}  // namespace Corvane
