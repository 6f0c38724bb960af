/*
 * Keeps the live colours and the palettes in step and announces palette loads. A load copies
 * colours from the chosen palette into m_ColorsDictionary, recolours the manager's materials, then
 * raises the event; SaveColors copies the other way. Ids tie the dictionary and the palettes
 * together, and names are carried along as copies. Of the methods here only a load raises the
 * event, so edits reach a linker when it next reads the manager.
 */
#include "Corvane/Modules/ColorPalette/ColorPaletteManager.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>

#include "Corvane/Modules/Core/Debug.h"
#include "engine/assets/FieldVisitor.h"

namespace Corvane {

ColorPaletteData* ColorPaletteManager::CurrentLoadedPalette() const {
    if (m_CurrentLoadedPalette < 0 || static_cast<std::size_t>(m_CurrentLoadedPalette) >= m_ColorPaletteData.size())
        return nullptr;
    return m_ColorPaletteData[static_cast<std::size_t>(m_CurrentLoadedPalette)].Get();
}

void ColorPaletteManager::LoadColorPalette(ColorPaletteData* cpd) {
    if (m_ColorPaletteData.empty()) return;
    for (std::size_t i = 0; i < m_ColorPaletteData.size(); ++i) {
        // Null is tested first because an empty handle also yields null and would match it.
        if (cpd && m_ColorPaletteData[i].Get() == cpd) {
            LoadColorPalette(static_cast<int>(i));
            return;
        }
    }
    Debug::LogWarning(
        "[Color Palette] Trying to load a ColorPaletteData that is not referenced in the ColorPaletteDataManager");
}

void ColorPaletteManager::LoadColorPalette(int index) {
    if (m_ColorPaletteData.empty()) return;
    // Recorded before the check: after a refused load CurrentLoadedPalette returns null, not the
    // palette loaded before.
    m_CurrentLoadedPalette = index;
    if (IsPaletteDataEqualToNull(index, LOG_NULL_PALETTE_DATA_LOAD)) return;
    const ColorPaletteData& palette = *m_ColorPaletteData[static_cast<std::size_t>(index)].Get();
    if (m_ColorsDictionary.Count() > 0 && palette.m_SavedColors.Count() > 0) {
        // Only the colour comes from the palette. An id the palette lacks keeps its present
        // colour, and an id only the palette has is ignored.
        for (const std::string& id : m_ColorsDictionary.Keys()) {
            ColorData saved;
            if (!palette.m_SavedColors.TryGetValue(id, saved)) continue;
            m_ColorsDictionary.Set(id, ColorData(m_ColorsDictionary.At(id).m_Name, saved.m_Color));
        }
    }
    UpdateColors();
}

void ColorPaletteManager::ChangeColors() {
    const auto& v = m_ColorPaletteBaseVariables;
    ColorPaletteBase::SetMaterialColors(v.m_Materials, v.m_ChangeMaterialsColor, v.m_ColorIDs, v.m_ColorsIndexes);
}

// The dictionary must already hold the new colours, since linkers answering the event read it and
// not the palette they are passed.
void ColorPaletteManager::UpdateColors() {
    ChangeColors();
    OnColorsChanged.Invoke(CurrentLoadedPalette());
}

// Fits a palette to the manager before listing it: ids unknown here are dropped, known ones keep
// their colour but take the manager's name, and lacking ones are added as white. With no colours
// yet the palette is listed as it stands.
void ColorPaletteManager::InitializeNewData(ColorPaletteData* data) {
    if (!data) return;
    if (m_ColorsDictionary.Count() > 0) {
        for (const std::string& id : data->m_SavedColors.Keys())
            if (!m_ColorsDictionary.ContainsKey(id)) data->m_SavedColors.Remove(id);
        for (const auto& [id, color] : m_ColorsDictionary) {
            ColorData saved;
            if (data->m_SavedColors.TryGetValue(id, saved)) {
                if (saved.m_Name != color.m_Name) data->m_SavedColors.Set(id, ColorData(color.m_Name, saved.m_Color));
            } else {
                data->m_SavedColors.Add(id, ColorData(color.m_Name, engine::Color::white));
            }
        }
    }
    // Appended last, so existing palette indexes, m_CurrentLoadedPalette among them, still point
    // to the same palettes.
    m_ColorPaletteData.emplace_back(data);
}

std::string ColorPaletteManager::AddNewColor(const std::string& name, engine::Color color) {
    std::string id = NewID();
    m_ColorsDictionary.Add(id, ColorData(name, color));
    for (const auto& handle : m_ColorPaletteData)
        if (ColorPaletteData* data = handle.Get()) data->m_SavedColors.Set(id, ColorData(name, color));
    return id;
}

void ColorPaletteManager::RemoveColor(const std::string& ID) {
    m_ColorsDictionary.Remove(ID);
    for (const auto& handle : m_ColorPaletteData)
        if (ColorPaletteData* data = handle.Get()) data->m_SavedColors.Remove(ID);
}

void ColorPaletteManager::UpdateColorName(const std::string& ID, const std::string& name) {
    for (const auto& handle : m_ColorPaletteData) {
        ColorPaletteData* data = handle.Get();
        // The palette's own colour for the id is read first so that the rename does not overwrite
        // it.
        ColorData saved;
        if (data && data->m_SavedColors.TryGetValue(ID, saved))
            data->m_SavedColors.Set(ID, ColorData(name, saved.m_Color));
    }
}

void ColorPaletteManager::SaveColors(int index) {
    if (IsPaletteDataEqualToNull(index, LOG_NULL_PALETTE_DATA_SAVE)) return;
    if (m_ColorsDictionary.Count() == 0) return;
    ColorPaletteData& data = *m_ColorPaletteData[static_cast<std::size_t>(index)].Get();
    // Overwrites names as well as colours; ids that only the palette holds stay in it.
    for (const auto& [id, color] : m_ColorsDictionary) data.m_SavedColors.Set(id, color);
}

bool ColorPaletteManager::ColorNameIsValid(const std::string& colorName) const {
    if (m_ColorsDictionary.Count() == 0) return true;
    // One letter is enough: "Red 2" passes, "123" does not. The unsigned char matters, as isalpha
    // is undefined for negative char values.
    return std::any_of(colorName.begin(), colorName.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool ColorPaletteManager::ColorNameAlreadyContains(const std::string& colorName, const std::string* exceptName) const {
    if (m_ColorsDictionary.Count() == 0) return false;
    for (const auto& [id, color] : m_ColorsDictionary) {
        // Lets a colour keep its name during a rename: with "Red" and "Blue" present and "Red"
        // excepted, "Red" is free but "Blue" is taken.
        if (exceptName && color.m_Name == *exceptName) continue;
        if (color.m_Name == colorName) return true;
    }
    return false;
}

bool ColorPaletteManager::PaletteDataContainsGUIDNotFoundInColorsDictionary(
    const ColorPaletteData* data, std::vector<std::string>& colorsNotFound) const {
    colorsNotFound.clear();
    if (m_ColorsDictionary.Count() == 0 || !data) return false;
    for (const auto& [id, color] : data->m_SavedColors)
        if (!m_ColorsDictionary.ContainsKey(id)) colorsNotFound.push_back(color.m_Name);
    return !colorsNotFound.empty();
}

bool ColorPaletteManager::IsPaletteDataAtIndexEqualToNull(int index) const {
    return index < 0 || static_cast<std::size_t>(index) >= m_ColorPaletteData.size() ||
           !m_ColorPaletteData[static_cast<std::size_t>(index)].Get();
}

bool ColorPaletteManager::IsPaletteDataEqualToNull(int index, std::string_view message) const {
    if (!IsPaletteDataAtIndexEqualToNull(index)) return false;
    Debug::LogError(message);
    return true;
}

std::string ColorPaletteManager::NewID() {
    static std::mt19937_64 random{std::random_device{}()};
    std::uint64_t hi = random(), lo = random();
    hi = (hi & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;  // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;  // RFC 4122 variant
    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    // Digits are read from the top nibble down, hi before lo: i = 0 shifts by 60, i = 15 by 0, and
    // i = 16 starts lo at 60. The version digit thus lands at i = 12 and the variant at i = 16,
    // where it is 8, 9, a or b.
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) text.push_back('-');
        const std::uint64_t word = i < 16 ? hi : lo;
        text.push_back(kHex[(word >> (60 - 4 * (i % 16))) & 0xF]);
    }
    return text;
}

void ColorPaletteManager::VisitFields(engine::FieldVisitor& v) {
    v("m_ColorsDictionary", m_ColorsDictionary);
    v("m_ColorPaletteBaseVariables", m_ColorPaletteBaseVariables);
    v("m_ColorPaletteData", m_ColorPaletteData);
    v("m_CurrentLoadedPalette", m_CurrentLoadedPalette);
}

}  // namespace Corvane
