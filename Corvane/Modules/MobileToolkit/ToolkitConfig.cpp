/*
 * Holds the feature manifest as one lazily loaded object for the process and tracks whether its
 * last read failed. Get reads it through the resource loader and Reload from the file itself; both
 * leave an empty manifest when the read fails, and both set the flag that Save checks before
 * writing. The ads group caches its combined list behind m_Dirty, while the manifest builds the
 * union of the groups anew on each query.
 */
#include "Corvane/Modules/MobileToolkit/ToolkitConfig.h"

#include <algorithm>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Core/JSONUtils.h"
#include "engine/compat/Errors.h"
#include "engine/platform/FileIO.h"

namespace Corvane {

// The public vector is itself the list here, so there is nothing to rebuild.
const std::vector<std::string>& ToolkitConfig::FeatureGroup::UpdateEnabledFeatures() {
    m_Dirty = false;
    return EnabledFeatures;
}

void ToolkitConfig::FeatureGroup::AddFeature(const std::string& feature) {
    EnabledFeatures.push_back(feature);
    UpdateEnabledFeatures();
}

void ToolkitConfig::FeatureGroup::RemoveFeature(const std::string& feature) {
    std::erase(EnabledFeatures, feature);
    UpdateEnabledFeatures();
}

const std::vector<std::string>& ToolkitConfig::AdsFeatureGroup::GetEnabledFeatures() {
    if (m_Dirty) UpdateEnabledFeatures();
    return m_enabledFeatures;
}

// Puts the main platform first, then mediation: "X" with {"Y", "Z"} gives X, Y, Z, and an empty
// main platform gives Y, Z. When m_Dirty is not set the old list is returned, so a change must set
// the flag before calling this.
const std::vector<std::string>& ToolkitConfig::AdsFeatureGroup::UpdateEnabledFeatures() {
    if (m_Dirty) {
        m_enabledFeatures.clear();
        if (!MainPlatform.empty()) m_enabledFeatures.push_back(MainPlatform);
        m_enabledFeatures.insert(m_enabledFeatures.end(), MediationPlatforms.begin(), MediationPlatforms.end());
        m_Dirty = false;
    }
    return m_enabledFeatures;
}

void ToolkitConfig::AdsFeatureGroup::SetMainPlatform(std::string platform) {
    MainPlatform = std::move(platform);
    m_Dirty = true;
    UpdateEnabledFeatures();
}

void ToolkitConfig::AdsFeatureGroup::AddMediationPlatform(const std::string& platform) {
    MediationPlatforms.push_back(platform);
    m_Dirty = true;
    UpdateEnabledFeatures();
}

void ToolkitConfig::AdsFeatureGroup::RemoveMediationPlatform(const std::string& platform) {
    std::erase(MediationPlatforms, platform);
    m_Dirty = true;
    UpdateEnabledFeatures();
}

// Only marks the list as stale; it is rebuilt at the next GetEnabledFeatures or
// UpdateEnabledFeatures call.
void ToolkitConfig::AdsFeatureGroup::ClearAllMediation() {
    MediationPlatforms.clear();
    m_Dirty = true;
}

// The set merges names that occur in several groups. It is cleared and refilled on each call,
// which ends iterators from an earlier one.
const std::set<std::string>& ToolkitConfig::Manifest::GetEnabledFeatures() {
    m_enabledFeatures.clear();
    for (BaseFeatureGroup* group :
         std::initializer_list<BaseFeatureGroup*>{&Ads, &Analytics, &Attribution, &PlatformFeatures}) {
        const std::vector<std::string>& features = group->UpdateEnabledFeatures();
        m_enabledFeatures.insert(features.begin(), features.end());
    }
    return m_enabledFeatures;
}

bool ToolkitConfig::Manifest::IsFeatureEnabled(const std::string& featureID) {
    return GetEnabledFeatures().contains(featureID);
}

std::optional<ToolkitConfig::Manifest>& ToolkitConfig::Loaded() {
    static std::optional<Manifest> manifest;
    return manifest;
}

bool& ToolkitConfig::LoadFailed() {
    static bool failed = false;
    return failed;
}

ToolkitConfig::Manifest& ToolkitConfig::Get(bool forceReload) {
    if (Loaded() && !forceReload) return *Loaded();
    const std::string resource = CONFIG_PATH.ResourcePath();
    LoadFailed() = false;
    try {
        // The resource loader has logged the place when the file is there but broken.
        std::optional<Manifest> parsed = JSONUtils::ParseAsset<Manifest>(resource, true);
        if (!parsed) {
            // Missing is a project without a configuration yet, which Save may create.
            const bool there = engine::FileIO::FileExists(CONFIG_PATH.ToFullPath());
            if (there)
                Debug::LogError("[ToolkitConfig] The local configuration " + resource +
                                " could not be read; the manifest is empty");
            else
                Debug::LogWarning("[ToolkitConfig] No local configuration " + resource + "; the manifest is empty");
            // Only a file that exists but gave no manifest blocks Save here; a missing one does
            // not.
            LoadFailed() = there;
        }
        // Assignment reuses a manifest that is already loaded, so references from an earlier Get
        // stay valid and show the new content; Unload is what ends them.
        Loaded() = parsed ? std::move(*parsed) : Manifest{};
    } catch (const engine::FormatError& e) {
        Debug::LogError("[ToolkitConfig] " + resource + ": " + e.what());
        LoadFailed() = true;
        Loaded() = Manifest{};
    }
    return *Loaded();
}

void ToolkitConfig::Reload() {
    const std::string path = CONFIG_PATH.ToFullPath();
    Loaded() = Manifest{};
    LoadFailed() = false;
    if (!engine::FileIO::FileExists(path)) {
        Debug::LogWarning("[ToolkitConfig] No local configuration at " + path + "; the manifest is empty");
        return;
    }
    // Failure is assumed until the parse succeeds, so each earlier exit from here on, a throw
    // included, leaves Save blocked.
    LoadFailed() = true;
    const engine::IoResult<std::string> text = engine::FileIO::ReadAllText(path);
    if (!text) {
        Debug::LogError("[ToolkitConfig] " + path + " cannot be read: " + text.Error());
        return;
    }
    try {
        Loaded() = JSONUtils::ParseText<Manifest>(text.Value());
        LoadFailed() = false;
    } catch (const engine::FormatError& e) {
        Debug::LogError("[ToolkitConfig] " + path + ": " + e.what());
    }
}

void ToolkitConfig::Save() {
    if (LoadFailed()) {
        Debug::LogError(
            "[ToolkitConfig] Not saving: the local configuration could not be read, and an empty one would "
            "replace it");
        return;
    }
    JSONUtils::Serialize(Get(), CONFIG_PATH.ToFullPath(), true);
}

void ToolkitConfig::Unload() {
    Loaded().reset();
    LoadFailed() = false;
}

}  // namespace Corvane
