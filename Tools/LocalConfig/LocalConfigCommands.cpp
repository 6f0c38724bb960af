/*
 * Runs one localconfig command against the shared toolkit manifest and turns the outcome into an
 * exit code. RunLocalConfig reloads the configuration while capturing the log, and stops there if
 * loading logged an error. A "show" only prints; other commands go through Apply, which edits the
 * manifest in place, after which the configuration is saved and printed again. Nothing is saved
 * when Apply refuses the command line.
 */
#include "Tools/LocalConfig/LocalConfigCommands.h"

#include "Corvane/Modules/MobileToolkit/ToolkitConfig.h"
#include "engine/compat/Errors.h"
#include "engine/core/Log.h"

namespace Tools {

namespace {

using Corvane::ToolkitConfig;

constexpr const char* kUsage =
    "usage: localconfig [--content DIR] show\n"
    "       localconfig [--content DIR] main PLATFORM        (\"\" for none)\n"
    "       localconfig [--content DIR] add GROUP FEATURE    (GROUP: Mediation, Analytics, Attribution, "
    "PlatformFeatures)\n"
    "       localconfig [--content DIR] remove GROUP FEATURE\n"
    "       localconfig [--content DIR] clear-mediation\n";

void List(std::ostream& out, const char* name, const std::vector<std::string>& features) {
    out << name << ":";
    for (const std::string& feature : features) out << " " << feature;
    out << "\n";
}

void Show(ToolkitConfig::Manifest& manifest, std::ostream& out) {
    out << "Ads main platform: " << (manifest.Ads.GetMainPlatform().empty() ? "(none)" : manifest.Ads.GetMainPlatform())
        << "\n";
    List(out, "Ads mediation", manifest.Ads.GetMediationPlatforms());
    List(out, "Analytics", manifest.Analytics.GetEnabledFeatures());
    List(out, "Attribution", manifest.Attribution.GetEnabledFeatures());
    List(out, "PlatformFeatures", manifest.PlatformFeatures.GetEnabledFeatures());
    // The enabled features come as a std::set, so they are copied into a vector for List and print
    // in sorted order.
    const std::set<std::string>& enabled = manifest.GetEnabledFeatures();
    List(out, "Enabled", std::vector<std::string>(enabled.begin(), enabled.end()));
}

// Looks up the groups that share the FeatureGroup interface. Mediation is absent because Apply
// handles it through Ads first; an unknown name gives null, which Apply reports.
ToolkitConfig::FeatureGroup* Group(ToolkitConfig::Manifest& manifest, const std::string& name) {
    if (name == "Analytics") return &manifest.Analytics;
    if (name == "Attribution") return &manifest.Attribution;
    if (name == "PlatformFeatures") return &manifest.PlatformFeatures;
    return nullptr;
}

// Applies a changing command; false (with the reason) when the command line is wrong.
bool Apply(ToolkitConfig::Manifest& manifest, const std::vector<std::string>& args, std::ostream& err) {
    const std::string& command = args[0];
    if (command == "main" && args.size() == 2) {
        manifest.Ads.SetMainPlatform(args[1]);
        return true;
    }
    if (command == "clear-mediation" && args.size() == 1) {
        manifest.Ads.ClearAllMediation();
        return true;
    }
    // The size check keeps args[1] and args[2] in range. Every path that returns false does so
    // before touching the manifest.
    if ((command == "add" || command == "remove") && args.size() == 3) {
        const bool add = command == "add";
        if (args[1] == "Mediation") {
            if (add)
                manifest.Ads.AddMediationPlatform(args[2]);
            else
                manifest.Ads.RemoveMediationPlatform(args[2]);
            return true;
        }
        ToolkitConfig::FeatureGroup* group = Group(manifest, args[1]);
        if (!group) {
            err << "localconfig: no group " << args[1] << "\n";
            return false;
        }
        if (add)
            group->AddFeature(args[2]);
        else
            group->RemoveFeature(args[2]);
        return true;
    }
    err << kUsage;
    return false;
}

}  // namespace

int RunLocalConfig(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    if (args.empty()) {
        err << kUsage;
        return 2;
    }
    // Capture has to start before Reload so that problems logged while loading can be copied to
    // err.
    engine::Log::Capture log;
    ToolkitConfig::Reload();
    // Prints both warnings and errors but counts only errors, so a file that loads with warnings
    // alone can still be shown or edited.
    const auto failed = [&] {
        for (const auto& entry : log.Entries())
            if (entry.level == engine::LogLevel::Error || entry.level == engine::LogLevel::Warning)
                err << entry.text << "\n";
        return log.Count(engine::LogLevel::Error) > 0;
    };
    if (failed()) return 1;
    // Must stay a reference: Save takes no manifest, so Apply's edits have to land in the shared
    // one.
    ToolkitConfig::Manifest& manifest = ToolkitConfig::Get();
    if (args[0] == "show" && args.size() == 1) {
        Show(manifest, out);
        return 0;
    }
    // Also catches "show" with extra arguments, which matches no command in Apply and so prints
    // the usage and returns 2.
    if (!Apply(manifest, args, err)) return 2;
    try {
        ToolkitConfig::Save();
    } catch (const engine::Exception& e) {
        err << e.what() << "\n";
        return 1;
    }
    Show(manifest, out);
    return 0;
}

}  // namespace Tools
