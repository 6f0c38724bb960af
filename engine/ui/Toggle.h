#pragma once
// An on / off switch: a click (or submit) flips isOn while active and interactable;
// onValueChanged fires with the new value only when it actually changes (SetIsOnWithoutNotify
// never fires it). `graphic` (the check mark) fades in and out with it. In a ToggleGroup, turning
// one on turns the others off, and the last one on cannot be turned off unless the group allows
// switching off.
#include <memory>
#include <span>

#include "engine/assets/EnumNames.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

class Toggle : public Selectable, public IPointerClickHandler, public ISubmitHandler {
public:
    enum class ToggleTransition { None = 0, Fade = 1 };
    using ToggleEvent = PersistentEvent<bool>;

    Toggle() = default;
    Toggle(const Toggle& other);
    ~Toggle() override;

    bool isOn() const { return m_IsOn; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }
    ToggleEvent& onValueChanged() { return *m_OnValueChanged; }
    void SetOnValueChanged(std::unique_ptr<ToggleEvent> event);
    ToggleGroup* group() const { return m_Group.Get(); }
    void SetGroup(ToggleGroup* group);
    Graphic* graphic() const { return m_Graphic.Get(); }
    void SetGraphic(Graphic* g);
    ToggleTransition toggleTransition() const { return m_ToggleTransition; }
    void SetToggleTransition(ToggleTransition t) { m_ToggleTransition = t; }

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v);

    ToggleTransition m_ToggleTransition = ToggleTransition::Fade;
    Handle<Graphic> m_Graphic;
    Handle<ToggleGroup> m_Group;
    bool m_IsOn = true;

private:
    friend class ToggleGroup;
    void Set(bool value, bool sendCallback);
    void InternalToggle();
    void PlayEffect(bool instant);
    void JoinGroup(ToggleGroup* group, bool setMemberValue);

    std::unique_ptr<ToggleEvent> m_OnValueChanged = std::make_unique<ToggleEvent>();
    Handle<ToggleGroup> m_registeredIn;
};

std::span<const EnumName> EnumNames(Toggle::ToggleTransition);

}  // namespace engine
