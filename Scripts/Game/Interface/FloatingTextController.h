#pragma once
// The praise texts shown while grass is cut: each perfect cut of the streak shows the next
// of three localised words (nice, awesome, perfect) in upper case on the next spawner.
//
// The word and the spawner share one index, the streak count modulo the spawners. The content
// should give one to three spawners; with none a perfect cut shows nothing, and spawners past
// the third (which have no word of their own) are left out of the turn.
#include <array>
#include <string>
#include <vector>

#include "Corvane/Widgets/FloatingText/FloatingTextSpawner.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/Component.h"

class FloatingTextController : public engine::Component {
public:
    static inline const std::string LOCALIZATION_GRASSCUTTING_NICE_PATH = "INGAME/GrassCutting/Validation1";
    static inline const std::string LOCALIZATION_GRASSCUTTING_AWESOME_PATH = "INGAME/GrassCutting/Validation2";
    static inline const std::string LOCALIZATION_GRASSCUTTING_PERFECT_PATH = "INGAME/GrassCutting/Validation3";

    std::vector<std::string> m_FloatingTexts;  // not read
    std::vector<engine::Handle<Corvane::FloatingTextSpawner>> m_FloatingTextSpawners;
    std::vector<std::string> m_LocalizationGrassCuttingPaths;

    // Fills the keys and listens to the cutting tool's perfect cuts for the life of the object.
    void Awake() override;
    // Clears every spawner.
    void OnDisable() override;

    // One perfect cut; count is the streak so far (0 for the first).
    void OnCuttingGrassPerfectly(int count);

    void VisitFields(engine::FieldVisitor& v);
};
