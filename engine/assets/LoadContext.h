#pragma once
// Where a load is, so that every problem names the file, the object path and the field.
//
// A problem with one field is a warning (the field keeps its default and the load goes on);
// a problem with the whole file is an error (the load yields nothing). Nothing throws.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class LoadContext {
public:
    explicit LoadContext(std::string file) : m_file(std::move(file)) {}

    const std::string& file() const { return m_file; }
    const std::string& objectPath() const { return m_objectPath; }
    void SetObjectPath(std::string path) { m_objectPath = std::move(path); }

    // "<file>: object '<path>', field '<field>': <problem>"
    void FieldProblem(std::string_view field, std::string_view problem);
    // "<file>: object '<path>': <problem>" (the path part only when there is one)
    void ObjectProblem(std::string_view problem);
    // "<file>: <problem>", logged as an error: the file gives no object.
    void FileError(std::string_view problem);

    std::size_t problems() const { return m_problems; }
    std::size_t errors() const { return m_errors; }

private:
    std::string m_file;
    std::string m_objectPath;
    std::size_t m_problems = 0;
    std::size_t m_errors = 0;
};

}  // namespace engine
