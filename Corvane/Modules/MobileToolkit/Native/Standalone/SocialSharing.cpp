/*
 * Replaces sharing with a log line that carries the subject only.
 */
#include "Corvane/Modules/MobileToolkit/Native/Standalone/SocialSharing.h"

#include "engine/compat/Errors.h"
#include "engine/core/Log.h"

namespace Corvane::Standalone {

// Throws rather than returning the empty string that the interface uses for no acceptable place,
// so callers must not expect that value here.
std::string SocialSharing::GetShareImageLocation() {
    throw engine::NotImplementedError("[SocialSharing] GetShareImageLocation is not implemented on this platform");
}

void SocialSharing::ShareText(std::string subject, std::string) {
    engine::Log::Info("[Native] share \"" + subject + "\"");
}

void SocialSharing::ShareImageWithCaption(std::string subject, std::string, const engine::Texture2D&) {
    engine::Log::Info("[Native] share with an image \"" + subject + "\"");
}

}  // namespace Corvane::Standalone
