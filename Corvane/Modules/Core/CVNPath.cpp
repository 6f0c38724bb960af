/*
 * Converts project paths between their three forms by cutting, adding or swapping the leading
 * folder, and reads names out of them. The AssetPath and ShortPath constructors check the prefix,
 * so a conversion that ends in one of them also validates its result and can throw
 * engine::ArgumentError. Conversions to and from FullPath ask for the data folder on each call and
 * keep no copy of it.
 */
#include "Corvane/Modules/Core/CVNPath.h"

#include "engine/compat/Errors.h"
#include "engine/platform/Application.h"
#include "engine/platform/Path.h"

namespace Corvane {

namespace {

constexpr std::string_view kResources = "Resources/";

std::string AfterAssets(const std::string& path) {
    // "Assets/..." loses its first seven characters; "Assets" alone has nothing after it.
    return path.size() > 7 ? path.substr(7) : std::string();
}

// Replaces all occurrences from left to right, not just a leading one. The search resumes behind
// the inserted text, so a replacement that contains the searched text is not matched again.
std::string Replaced(std::string text, const std::string& from, std::string_view to) {
    // An empty search text matches at any position, so the loop below would never end.
    if (from.empty()) return text;
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string DropOneLeadingSeparator(std::string text) {
    if (!text.empty() && (text[0] == '/' || text[0] == '\\')) text.erase(0, 1);
    return text;
}

}  // namespace

std::string CVNPath::FileName() const { return engine::Path::GetFileName(m_Path); }
std::string CVNPath::FileNameWithoutExtensions() const { return engine::Path::GetFileNameWithoutExtension(m_Path); }
std::string CVNPath::DirectoryName() const { return engine::Path::GetDirectoryName(m_Path); }

std::string CVNPath::ResourcePath() const {
    // For "Assets/Resources/UI/icon.png" the tail is "UI/icon.png" and the result is "icon".
    const std::size_t at = m_Path.rfind(kResources);
    if (at == std::string::npos)
        throw engine::InvalidOperationError(
            "Cannot cast to ResourcePath, there's no occurence of Resources in the path");
    return engine::Path::GetFileNameWithoutExtension(m_Path.substr(at + kResources.size()));
}

AssetPath::AssetPath(std::string path) : CVNPath(std::move(path)) {
    if (!m_Path.starts_with("Assets"))
        throw engine::ArgumentError("Invalid AssetPath exception: doesn't start with Assets");
}

ShortPath AssetPath::ToShortPath() const { return ShortPath(AfterAssets(m_Path)); }
FullPath AssetPath::ToFullPath() const {
    return FullPath(engine::Path::Combine(engine::Application::dataPath(), AfterAssets(m_Path)));
}

ShortPath::ShortPath(std::string path) : CVNPath(std::move(path)) {
    if (m_Path.starts_with("Assets"))
        throw engine::ArgumentError("Invalid ShortPath exception: should not start with Assets");
}

FullPath ShortPath::ToFullPath() const {
    return FullPath(engine::Path::Combine(engine::Application::dataPath(), m_Path));
}
AssetPath ShortPath::ToAssetPath() const { return AssetPath(engine::Path::Combine("Assets", m_Path)); }

ShortPath FullPath::ToShortPath() const {
    // With the data folder "/p/assets", "/p/assets/Art/a.png" first becomes "/Art/a.png", then
    // "Art/a.png".
    return ShortPath(DropOneLeadingSeparator(Replaced(m_Path, engine::Application::dataPath(), "")));
}

AssetPath FullPath::ToAssetPath() const {
    // Here the folder is swapped for "Assets", giving "Assets/Art/a.png" with no separator left to
    // drop.
    return AssetPath(DropOneLeadingSeparator(Replaced(m_Path, engine::Application::dataPath(), "Assets")));
}

}  // namespace Corvane
