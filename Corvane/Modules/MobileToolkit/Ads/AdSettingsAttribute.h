#pragma once
// Marks an adapter's fields as ad settings: on initialisation each marked field is filled, by
// its own name, from the ad settings' text table, and a field whose key is missing is reset to
// its type's zero (0, empty, false, the enum's 0, transparent black).
//
// An adapter lists its marked fields in VisitAdSettings:
//
//   void VisitAdSettings(AdSettingsVisitor& v) override {
//       v("m_SdkKey", m_SdkKey, {"SDK key", "General"});
//       v("m_BannerColor", m_BannerColor, {"Banner colour", "Banner"});
//   }
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/math/Color.h"

namespace Corvane {

class AdSettings;

class AdSettingsAttribute {
public:
    AdSettingsAttribute(std::string displayName, std::string categoryName)
        : m_displayName(std::move(displayName)), m_categoryName(std::move(categoryName)) {}
    const std::string& DisplayName() const { return m_displayName; }
    const std::string& CategoryName() const { return m_categoryName; }

private:
    std::string m_displayName;
    std::string m_categoryName;
};

class AdSettingsVisitor {
public:
    virtual ~AdSettingsVisitor() = default;
    virtual void operator()(std::string_view name, int& field, const AdSettingsAttribute& attribute) = 0;
    virtual void operator()(std::string_view name, std::string& field, const AdSettingsAttribute& attribute) = 0;
    virtual void operator()(std::string_view name, bool& field, const AdSettingsAttribute& attribute) = 0;
    virtual void operator()(std::string_view name, engine::Color& field, const AdSettingsAttribute& attribute) = 0;
    // Enumerations travel as their integer value.
    template <class E>
    requires std::is_enum_v<E>
    void operator()(std::string_view name, E& field, const AdSettingsAttribute& attribute) {
        int value = static_cast<int>(field);
        Enum(name, value, attribute);
        field = static_cast<E>(value);
    }

protected:
    virtual void Enum(std::string_view name, int& value, const AdSettingsAttribute& attribute) = 0;
};

// Fills every marked field from the settings' table (the platform's initialisation).
class AdSettingsInjector final : public AdSettingsVisitor {
public:
    explicit AdSettingsInjector(const AdSettings& settings) : m_settings(settings) {}
    using AdSettingsVisitor::operator();
    void operator()(std::string_view name, int& field, const AdSettingsAttribute&) override;
    void operator()(std::string_view name, std::string& field, const AdSettingsAttribute&) override;
    void operator()(std::string_view name, bool& field, const AdSettingsAttribute&) override;
    void operator()(std::string_view name, engine::Color& field, const AdSettingsAttribute&) override;

protected:
    void Enum(std::string_view name, int& value, const AdSettingsAttribute&) override;

private:
    const AdSettings& m_settings;
};

}  // namespace Corvane
