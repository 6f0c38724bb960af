#pragma once
// What a cheat declares: its row kind, its text and, for numeric rows, default, range and step.
//
// - Whole-number attributes keep their values as exact doubles (int32 limits included), so a
//   maximum of 2147483647 stays 2147483647 and steps of 1 still count there.
// - A dropdown's assets are loaded when the menu builds its row, from the resource folder given,
//   in path order (LoadObjects).
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace Corvane {

enum class CheatType { Button = 0, DoOnce = 1, Toggle = 2, Dropdown = 3, Slider = 4, Selection = 5 };

class CheatAttributeBase {
public:
    virtual ~CheatAttributeBase() = default;
    const std::string& DisplayName() const { return m_DisplayName; }
    CheatType GetCheatType() const { return m_CheatType; }

protected:
    CheatAttributeBase(std::string displayName, CheatType type)
        : m_DisplayName(std::move(displayName)), m_CheatType(type) {}

    std::string m_DisplayName;
    CheatType m_CheatType;
};

class CheatAttribute : public CheatAttributeBase {
public:
    explicit CheatAttribute(std::string displayName = {})
        : CheatAttributeBase(std::move(displayName), CheatType::Button) {}
};

class DoOnceCheatAttribute : public CheatAttributeBase {
public:
    explicit DoOnceCheatAttribute(std::string displayName = {})
        : CheatAttributeBase(std::move(displayName), CheatType::DoOnce) {}
};

class ToggleCheatAttribute : public CheatAttributeBase {
public:
    ToggleCheatAttribute(std::string displayName, bool defaultValue)
        : CheatAttributeBase(std::move(displayName), CheatType::Toggle), m_defaultValue(defaultValue) {}
    bool DefaultValue() const { return m_defaultValue; }

private:
    bool m_defaultValue;
};

// A data asset offered by a dropdown, with the name it shows.
struct CheatAsset {
    std::string name;
    engine::Object* object = nullptr;
};

class DropdownCheatAttribute : public CheatAttributeBase {
public:
    using Loader = std::function<std::vector<CheatAsset>()>;
    // dataAssetType names the type for messages; loader lists the assets of that type.
    DropdownCheatAttribute(std::string displayName, std::string dataAssetType, std::string folder, Loader loader)
        : CheatAttributeBase(std::move(displayName), CheatType::Dropdown),
          m_dataAssetType(std::move(dataAssetType)),
          m_folder(std::move(folder)),
          m_loader(std::move(loader)) {}
    // Every asset of type T (a named data asset) under the resource folder, in path order.
    template <class T>
    static DropdownCheatAttribute Of(std::string displayName, std::string dataAssetType, std::string folder);

    const std::string& DataAssetType() const { return m_dataAssetType; }
    const std::string& Folder() const { return m_folder; }
    std::vector<CheatAsset> LoadObjects() const { return m_loader ? m_loader() : std::vector<CheatAsset>{}; }

private:
    std::string m_dataAssetType;
    std::string m_folder;
    Loader m_loader;
};

class CheatAttributeAdvancedBase : public CheatAttributeBase {
public:
    bool IsWholeNumbers() const { return m_IsWholeNumbers; }
    double DefaultValue() const { return m_DefaultValue; }
    double MinValue() const { return m_MinValue; }
    double MaxValue() const { return m_MaxValue; }

protected:
    CheatAttributeAdvancedBase(std::string displayName, float def, float min, float max, CheatType type)
        : CheatAttributeBase(std::move(displayName), type),
          m_IsWholeNumbers(false),
          m_DefaultValue(def),
          m_MinValue(min),
          m_MaxValue(max) {}
    CheatAttributeAdvancedBase(std::string displayName, int def, int min, int max, CheatType type)
        : CheatAttributeBase(std::move(displayName), type),
          m_IsWholeNumbers(true),
          m_DefaultValue(def),
          m_MinValue(min),
          m_MaxValue(max) {}

    bool m_IsWholeNumbers;
    double m_DefaultValue;
    double m_MinValue;
    double m_MaxValue;
};

class SliderCheatAttribute : public CheatAttributeAdvancedBase {
public:
    SliderCheatAttribute(std::string displayName, float def, float min, float max, bool needButtonToTriggerCheat)
        : CheatAttributeAdvancedBase(std::move(displayName), def, min, max, CheatType::Slider),
          m_needButtonToTriggerCheat(needButtonToTriggerCheat) {}
    SliderCheatAttribute(std::string displayName, int def, int min, int max, bool needButtonToTriggerCheat)
        : CheatAttributeAdvancedBase(std::move(displayName), def, min, max, CheatType::Slider),
          m_needButtonToTriggerCheat(needButtonToTriggerCheat) {}
    bool NeedButtonToTriggerCheat() const { return m_needButtonToTriggerCheat; }

private:
    bool m_needButtonToTriggerCheat;
};

// The step comes first.
class SelectionCheatAttribute : public CheatAttributeAdvancedBase {
public:
    SelectionCheatAttribute(std::string displayName, float step, float def, float min, float max)
        : CheatAttributeAdvancedBase(std::move(displayName), def, min, max, CheatType::Selection), m_stepValue(step) {}
    SelectionCheatAttribute(std::string displayName, int step, int def, int min, int max)
        : CheatAttributeAdvancedBase(std::move(displayName), def, min, max, CheatType::Selection), m_stepValue(step) {}
    double StepValue() const { return m_stepValue; }

private:
    double m_stepValue;
};

}  // namespace Corvane

#include "engine/assets/Resources.h"

namespace Corvane {

template <class T>
DropdownCheatAttribute DropdownCheatAttribute::Of(std::string displayName, std::string dataAssetType,
                                                  std::string folder) {
    std::string path = folder;
    return DropdownCheatAttribute(std::move(displayName), std::move(dataAssetType), std::move(folder), [path] {
        std::vector<CheatAsset> assets;
        for (T* asset : engine::Resources::LoadAll<T>(path)) assets.push_back(CheatAsset{asset->name(), asset});
        return assets;
    });
}

}  // namespace Corvane
