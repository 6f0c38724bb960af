#pragma once
// Base of the toolkit's settings data assets (ads, analytics, build), loaded from the resources
// by name.
//
//   const BuildSettings* build = MTSettingsFile::GetSettings<BuildSettings>(BuildSettings::RESOURCES_PATH,
//                                                                           BuildSettings::ASSETS_PATH);
//
// A missing asset gives nullptr and one warning per resource name for the process, so a build
// without its settings starts on the defaults and says so once rather than every frame. An
// asset of another type is an InvalidCastError (a programming error). Every call asks the
// content again; it hands back the same cached object.
#include <string>
#include <string_view>

#include "engine/assets/Resources.h"
#include "engine/assets/ScriptableObject.h"
#include "engine/scene/World.h"

namespace Corvane {

class MTSettingsFile : public engine::ScriptableObject {
public:
    template <class T> static T* GetSettings(std::string_view resourcePath, std::string_view assetPath) {
        static_assert(std::is_base_of_v<MTSettingsFile, T>, "GetSettings loads settings assets");
        // Without a world there is no content to read (static operations called outside a game).
        if (!engine::World::TryCurrent()) return nullptr;
        T* settings = engine::Resources::Load<T>(resourcePath);
        if (!settings) WarnMissing(resourcePath, assetPath);
        return settings;
    }

    // Forgets which missing assets were already reported (tests).
    static void ResetWarnings();

private:
    static void WarnMissing(std::string_view resourcePath, std::string_view assetPath);
};

}  // namespace Corvane
