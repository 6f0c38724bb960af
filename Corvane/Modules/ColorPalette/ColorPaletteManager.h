#pragma once
// The scene's named colours, each under a generated id, and the palettes that can replace them
// as a whole. Loading a palette copies its colours in, recolours the manager's own materials and
// raises OnColorsChanged, which the linkers follow. The editing operations (add, remove, rename,
// save, name checks) keep every palette holding every id of the manager, under its name.
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/ColorPalette/ColorData.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteBase.h"
#include "Corvane/Modules/ColorPalette/ColorPaletteData.h"
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/core/Event.h"

namespace Corvane {

class ColorPaletteManager : public SingletonComponent<ColorPaletteManager> {
public:
    static constexpr std::string_view LOG_NULL_PALETTE_DATA_LOAD =
        "You can't load data in a ColorPaletteData equal to null!";
    static constexpr std::string_view LOG_NULL_PALETTE_DATA_SAVE =
        "You can't save data in a ColorPaletteData equal to null!";

    // After the colours change, with the palette now current.
    static inline engine::Event<ColorPaletteData*> OnColorsChanged;

    StringColorDataDictionary m_ColorsDictionary = StringColorDataDictionary::New<StringColorDataDictionary>();
    ColorPaletteBase::ColorPaletteBaseVariables m_ColorPaletteBaseVariables;
    std::vector<engine::Handle<ColorPaletteData>> m_ColorPaletteData;
    int m_CurrentLoadedPalette = 0;

    const StringColorDataDictionary& ColorsDictionary() const { return m_ColorsDictionary; }
    ColorPaletteBase::ColorPaletteBaseVariables& ColorPaletteBaseVariables() { return m_ColorPaletteBaseVariables; }
    const std::vector<engine::Handle<ColorPaletteData>>& ColorPaletteDataList() const { return m_ColorPaletteData; }
    // The palette at the current index, or null.
    ColorPaletteData* CurrentLoadedPalette() const;

    void LoadColorPalette(ColorPaletteData* cpd);
    void LoadColorPalette(int index);
    void ChangeColors();

    // Editing.
    void InitializeNewData(ColorPaletteData* data);
    // Returns the new id.
    std::string AddNewColor(const std::string& name, engine::Color color);
    void RemoveColor(const std::string& ID);
    void UpdateColorName(const std::string& ID, const std::string& name);
    void SaveColors(int index);
    bool ColorNameIsValid(const std::string& colorName) const;
    bool ColorNameAlreadyContains(const std::string& colorName, const std::string* exceptName = nullptr) const;
    bool PaletteDataContainsGUIDNotFoundInColorsDictionary(const ColorPaletteData* data,
                                                           std::vector<std::string>& colorsNotFound) const;
    bool IsPaletteDataAtIndexEqualToNull(int index) const;
    bool IsPaletteDataEqualToNull(int index, std::string_view message) const;

    // A version-4 UUID, 36 lower-case characters with hyphens.
    static std::string NewID();

    void VisitFields(engine::FieldVisitor& v);

private:
    void UpdateColors();
};

}  // namespace Corvane
