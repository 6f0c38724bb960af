#pragma once
// A raw file as an asset: its bytes as stored and its text decoded (byte-order mark detected and
// dropped, UTF-8 otherwise). Resources with .txt, .xml, .csv, .bytes, .html, .htm, .yaml and
// .fnt load as text assets, and so does valid JSON without a "$type".
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset final : public Object {
public:
    TextAsset(std::string name, std::string bytes);

    const std::string& name() const { return m_name; }
    const std::string& text() const { return m_text; }
    const std::string& bytes() const { return m_bytes; }

private:
    std::string m_name;
    std::string m_bytes;
    std::string m_text;
};

}  // namespace engine
