#include "engine/assets/LoadContext.h"

#include "engine/core/Log.h"

namespace engine {

void LoadContext::FieldProblem(std::string_view field, std::string_view problem) {
    ++m_problems;
    std::string text = m_file.empty() ? std::string("(no file)") : m_file;
    text += ": ";
    if (!m_objectPath.empty()) text += "object '" + m_objectPath + "', ";
    text += "field '";
    text += field;
    text += "': ";
    text += problem;
    Log::Warning(text);
}

void LoadContext::ObjectProblem(std::string_view problem) {
    ++m_problems;
    std::string text = m_file.empty() ? std::string("(no file)") : m_file;
    if (!m_objectPath.empty()) text += ": object '" + m_objectPath + "'";
    text += ": ";
    text += problem;
    Log::Warning(text);
}

void LoadContext::FileError(std::string_view problem) {
    ++m_problems;
    ++m_errors;
    std::string text = m_file.empty() ? std::string("(no file)") : m_file;
    text += ": ";
    text += problem;
    Log::Error(text);
}

}  // namespace engine
