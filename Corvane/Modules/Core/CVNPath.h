#pragma once
// The three ways the framework names a file of the project, kept apart by type:
//   AssetPath  "Assets/Corvane/Modules/X.cs"  from the project root, the assets folder first
//   ShortPath  "Corvane/Modules/X.cs"         relative to the assets folder
//   FullPath   "/home/.../assets/Corvane/..." absolute on disk
// "The data folder" is the content root (engine::Application::dataPath()), the folder that
// "Assets/..." names. A text of the wrong kind raises engine::ArgumentError with the kind's
// message.
#include <string>
#include <string_view>

namespace Corvane {

class ShortPath;
class FullPath;

class CVNPath {
public:
    virtual ~CVNPath() = default;
    operator const std::string&() const { return m_Path; }
    const std::string& ToString() const { return m_Path; }
    std::string FileName() const;
    std::string FileNameWithoutExtensions() const;
    std::string DirectoryName() const;
    // The file name without extension after the last "Resources/" (folders between dropped);
    // engine::InvalidOperationError without one.
    std::string ResourcePath() const;

    friend bool operator==(const CVNPath& a, const CVNPath& b) { return a.m_Path == b.m_Path; }

protected:
    explicit CVNPath(std::string path) : m_Path(std::move(path)) {}
    std::string m_Path;
};

class AssetPath : public CVNPath {
public:
    AssetPath(std::string path);  // NOLINT: converts from text as paths are written
    AssetPath(const char* path) : AssetPath(std::string(path)) {}
    // "Assets" itself gives the empty short path.
    ShortPath ToShortPath() const;
    FullPath ToFullPath() const;
};

class ShortPath : public CVNPath {
public:
    ShortPath(std::string path);  // NOLINT
    ShortPath(const char* path) : ShortPath(std::string(path)) {}
    FullPath ToFullPath() const;
    AssetPath ToAssetPath() const;
};

class FullPath : public CVNPath {
public:
    FullPath(std::string path) : CVNPath(std::move(path)) {}  // NOLINT
    FullPath(const char* path) : FullPath(std::string(path)) {}
    ShortPath ToShortPath() const;
    AssetPath ToAssetPath() const;
};

}  // namespace Corvane
