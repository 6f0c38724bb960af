/*
 * Shares text or an image through the plug-in's share sheet. Both image methods get the file name
 * from ShareImageName, where an empty result means stop.
 */
#include "Corvane/Modules/MobileToolkit/Native/Android/SocialSharing.h"

#include "Corvane/Modules/Core/Debug.h"
#include "engine/platform/Application.h"
#include "engine/render/Texture2D.h"

namespace Corvane::Android {

std::string SocialSharing::ShareImageName() {
    std::string name = m_Object.CallString("GetShareImageName");
    // CheckName returns the reason for a refusal, so an empty string means the name is accepted.
    if (const std::string why = engine::DataFolder::CheckName(name); !why.empty()) {
        Debug::LogError("[SocialSharing] The share image name \"" + name + "\" is refused: " + why);
        return {};
    }
    return name;
}

std::string SocialSharing::GetShareImageLocation() {
    const std::string name = ShareImageName();
    return name.empty() ? std::string() : engine::Application::persistentDataPath() + "/" + name;
}

// The empty third argument stands where the image call passes its file path.
void SocialSharing::ShareText(std::string subject, std::string text) { m_Object.Call("ShareText", subject, text, ""); }

void SocialSharing::ShareImageWithCaption(std::string subject, std::string text, const engine::Texture2D& image) {
    const std::string name = ShareImageName();
    if (name.empty()) return;
    const engine::DataFolder data = engine::Application::dataFolder();
    const engine::IoStatus written = data.WriteBytes(name, image.EncodeToJPG());
    // The file must be complete before its path is handed over, so a failed write is logged and
    // nothing is shared.
    if (!written) {
        Debug::LogError("[SocialSharing] The share image could not be written: " + written.Error());
        return;
    }
    m_Object.Call("ShareText", subject, text, data.Root() + "/" + name);
}

}  // namespace Corvane::Android
