#pragma once
// The debug overlay listing every cheat of the program, one row per cheat sorted by its text.
//
// - Only in debug builds that are not playtest builds: anywhere else its object removes itself
//   when created.
// - Closed, an invisible button (its container's canvas group at alpha 0 still catches touches)
//   opens it: the panel slides in from above in 0.125 s. The close button or Escape slide it out;
//   once out it is transparent and lets touches through, and the open button works again. The
//   open button is ignored while the menu is open or closing.
// - Rows come from six templates (one per CheatType); a row's index is its place in Methods().
// - OpenAtStart (set before the scene starts, e.g. by a command line) opens it at once.
#include <string>
#include <vector>

#include "Corvane/Modules/CheatMenu/Methods.h"
#include "Corvane/Modules/Core/SingletonComponent.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Corvane {

class CheatMenuCanvas : public SingletonComponent<CheatMenuCanvas> {
public:
    static constexpr float TIME_TO_SHOW_HIDE_MENU = 0.125f;

    engine::Handle<engine::RectTransform> m_MenuContainer;
    engine::Handle<engine::RectTransform> m_OpenButtonContainer;
    engine::Handle<engine::RectTransform> m_MethodsButtonsContainer;
    engine::Handle<engine::Button> m_OpenButton;
    engine::Handle<engine::Button> m_CloseButton;
    engine::Handle<engine::GameObject> m_CheatMenuButton;
    engine::Handle<engine::GameObject> m_CheatMenuDoOnce;
    engine::Handle<engine::GameObject> m_CheatMenuToggle;
    engine::Handle<engine::GameObject> m_CheatMenuDropdown;
    engine::Handle<engine::GameObject> m_CheatMenuSlider;
    engine::Handle<engine::GameObject> m_CheatMenuSelection;

    static inline bool OpenAtStart = false;

    void Awake() override;
    void Start() override;
    void Update() override;

    void Show(bool show, bool instant);
    void OnOpenButton();
    // Calls the cheat of row `index` with the arguments (none when empty).
    void OnTriggerCheat(int index, const std::vector<CheatArgument>& arguments = {});
    void AddCheats(std::vector<MethodCall> methods);
    static std::string GetMethodName(const CheatAttributeBase* attribute, const MethodCall& call);
    static std::string GetMethodName(const MethodCall& call);
    // Stable, by display text in the root collation order.
    static void SortByName(std::vector<MethodCall>& methods);

    const std::vector<MethodCall>& Methods() const { return m_methods; }
    bool CanShow() const { return m_canShow; }
    bool IsOpen() const { return m_IsOpen; }
    const std::vector<engine::Handle<engine::GameObject>>& Rows() const { return m_rows; }

    void VisitFields(engine::FieldVisitor& v) {
        v("m_MenuContainer", m_MenuContainer);
        v("m_OpenButtonContainer", m_OpenButtonContainer);
        v("m_MethodsButtonsContainer", m_MethodsButtonsContainer);
        v("m_OpenButton", m_OpenButton);
        v("m_CloseButton", m_CloseButton);
        v("m_CheatMenuButton", m_CheatMenuButton);
        v("m_CheatMenuDoOnce", m_CheatMenuDoOnce);
        v("m_CheatMenuToggle", m_CheatMenuToggle);
        v("m_CheatMenuDropdown", m_CheatMenuDropdown);
        v("m_CheatMenuSlider", m_CheatMenuSlider);
        v("m_CheatMenuSelection", m_CheatMenuSelection);
    }

private:
    void OnClosed();
    engine::GameObject* TemplateFor(CheatType type) const;

    std::vector<MethodCall> m_methods;
    std::vector<engine::Handle<engine::GameObject>> m_rows;
    engine::Handle<engine::CanvasGroup> m_menuCanvasGroup;
    engine::Handle<engine::CanvasGroup> m_openButtonCanvasGroup;
    bool m_canShow = true;
    bool m_IsOpen = false;
    bool m_removed = false;
};

}  // namespace Corvane
