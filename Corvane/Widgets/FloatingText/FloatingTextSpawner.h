#pragma once
// Shows short texts that rise and fade at the spawner's place, stacked or one at a time.
//
// Seam: the pooled labels, their animation curves and the waiting queue are a later change.
// Until then Spawn records the texts (Shown) and Clear drops them, so that callers can be
// tested; nothing is drawn.
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Corvane {

class FloatingTextSpawner : public engine::Component {
public:
    struct FloatingTextData {
        std::string Text;
        std::optional<engine::Color> Color;
        friend bool operator==(const FloatingTextData&, const FloatingTextData&) = default;
    };

    void Spawn(const std::string& text) { Spawn(text, std::nullopt); }
    void Spawn(const std::string& text, std::optional<engine::Color> color) { m_Shown.push_back({text, color}); }
    void Clear() {
        m_Shown.clear();
        ++m_ClearCount;
    }

    // The texts spawned since the last Clear, in order.
    const std::vector<FloatingTextData>& Shown() const { return m_Shown; }
    int ClearCount() const { return m_ClearCount; }

private:
    std::vector<FloatingTextData> m_Shown;
    int m_ClearCount = 0;
};

}  // namespace Corvane
