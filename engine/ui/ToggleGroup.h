#pragma once
// Keeps at most one of its toggles on. Without allowSwitchOff exactly one stays on once any
// is: the group turns the first one on when it starts with none, and keeps only the first when
// several are on.
#include <vector>

#include "engine/ui/UIBehaviour.h"

namespace engine {

class FieldVisitor;
class Toggle;

class ToggleGroup : public UIBehaviour {
public:
    bool allowSwitchOff() const { return m_AllowSwitchOff; }
    void SetAllowSwitchOff(bool on) { m_AllowSwitchOff = on; }

    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    // Turns every other toggle off (with or without their change events).
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    void EnsureValidState();
    const std::vector<Toggle*>& toggles() const { return m_toggles; }

    void Start() override { EnsureValidState(); }
    void OnEnable() override { EnsureValidState(); }
    void OnDestroy() override;
    void VisitFields(FieldVisitor& v);

    bool m_AllowSwitchOff = false;

private:
    std::vector<Toggle*> m_toggles;
};

}  // namespace engine
