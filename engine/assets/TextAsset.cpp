/*
 * Decodes a file's bytes to text once, at construction; m_text must stay declared after m_bytes,
 * which it reads.
 */
#include "engine/assets/TextAsset.h"

#include "engine/compat/TextFileEncoding.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes)
    : m_name(std::move(name)), m_bytes(std::move(bytes)), m_text(TextFileEncoding::Decode(m_bytes)) {}

}  // namespace engine
