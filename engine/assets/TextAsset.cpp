#include "engine/assets/TextAsset.h"

#include "engine/platform/TextDecoding.h"

namespace engine {

TextAsset::TextAsset(std::string name, std::string bytes)
    : m_name(std::move(name)), m_bytes(std::move(bytes)), m_text(DecodeText(m_bytes)) {}

}  // namespace engine
