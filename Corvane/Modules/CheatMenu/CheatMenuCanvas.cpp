/*
 * Builds the cheat overlay at start and then moves it between open and closed. Start gets the
 * cheats from Methods, sorts them and spawns one row for each it can show. A row knows only the
 * menu and its index, and hands both back through OnTriggerCheat, which looks up the cheat and
 * invokes it with the row's arguments. Opening and closing go through Show, with m_canShow and
 * m_IsOpen as shared state: a press of the open button clears m_canShow, and OnClosed sets it
 * again once the slide out has ended.
 */
#include "Corvane/Modules/CheatMenu/CheatMenuCanvas.h"

#include <algorithm>
#include <memory>
#include <unicode/coll.h>
#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "Corvane/Modules/CheatMenu/CheatBuild.h"
#include "Corvane/Modules/CheatMenu/CheatMenuAdvanced.h"
#include "Corvane/Modules/CheatMenu/CheatMenuRows.h"
#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/Swoop/SwoopExtensions.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObjects.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"

namespace Corvane {

namespace {

void Warn(const std::string& text) { Debug::LogWarning("[CheatMenu] " + text); }

}  // namespace

// Decides before any setup whether the menu may exist. m_removed makes Start return early should
// it still run on an object already handed to Destroy.
void CheatMenuCanvas::Awake() {
    if (!CheatBuild::MenuAllowed()) {
        m_removed = true;
        if (OpenAtStart) Warn("this build has no cheat menu; the request to open it is ignored");
        engine::Destroy(gameObject());
    }
}

void CheatMenuCanvas::Start() {
    if (m_removed) return;
    // Both containers need a canvas group for the fading and touch blocking below, so one is added
    // where the scene has none.
    if (engine::RectTransform* menu = m_MenuContainer.Get()) {
        m_menuCanvasGroup = menu->gameObject()->GetComponent<engine::CanvasGroup>();
        if (!m_menuCanvasGroup) m_menuCanvasGroup = menu->gameObject()->AddComponent<engine::CanvasGroup>();
    }
    if (engine::RectTransform* open = m_OpenButtonContainer.Get()) {
        m_openButtonCanvasGroup = open->gameObject()->GetComponent<engine::CanvasGroup>();
        if (!m_openButtonCanvasGroup) m_openButtonCanvasGroup = open->gameObject()->AddComponent<engine::CanvasGroup>();
    }
    if (engine::CanvasGroup* g = m_menuCanvasGroup.Get()) {
        g->SetAlpha(0.0f);
        g->SetBlocksRaycasts(false);
    }
    if (engine::CanvasGroup* g = m_openButtonCanvasGroup.Get()) {
        g->SetAlpha(0.0f);
        g->SetBlocksRaycasts(true);
    }
    if (auto* canvas = GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
    if (engine::Button* b = m_OpenButton.Get()) b->onClick().AddListener([this] { OnOpenButton(); }, this);
    if (engine::Button* b = m_CloseButton.Get()) b->onClick().AddListener([this] { Show(false, false); }, this);
    // Passing false keeps the cheats that take parameters; toggles, dropdowns and sliders could
    // not be listed without them.
    AddCheats(Methods::GetMethods(false));
    if (OpenAtStart) {
        // Show leaves m_canShow alone, so it is cleared here as OnOpenButton does; OnClosed sets
        // it back.
        m_canShow = false;
        Show(true, true);
    }
}

// m_IsOpen turns false as soon as closing begins, so a second Escape during the slide out does not
// start it again.
void CheatMenuCanvas::Update() {
    if (m_IsOpen && engine::Input::GetKeyDown(engine::KeyCode::Escape)) Show(false, false);
}

void CheatMenuCanvas::OnOpenButton() {
    if (!m_canShow) return;
    m_canShow = false;
    Show(true, false);
}

// Slides the panel in or out; without a panel it changes nothing. SetTarget tags each slide with
// the panel, which is how Kill finds a slide still running and stops two of them from moving the
// panel at once.
void CheatMenuCanvas::Show(bool show, bool instant) {
    engine::RectTransform* panel = m_MenuContainer.Get();
    if (!panel) return;
    const float duration = instant ? 0.0f : TIME_TO_SHOW_HIDE_MENU;
    engine::Tweens::Kill(panel);
    if (show) {
        if (engine::CanvasGroup* g = m_menuCanvasGroup.Get()) {
            // The panel is made visible before it moves, so the slide in can be seen. Closing does
            // the reverse: alpha drops only in OnClosed, after the slide out.
            g->SetAlpha(1.0f);
            g->SetBlocksRaycasts(true);
        }
        if (engine::CanvasGroup* g = m_openButtonCanvasGroup.Get()) g->SetBlocksRaycasts(false);
        SwoopExtensions::DOMoveInScreen(panel, SwoopScreenDirection::Up, duration).SetTarget(panel);
        m_IsOpen = true;
    } else {
        // The menu's own end replaces the helper's, which would deactivate the panel: it stays
        // active, transparent and click-through.
        SwoopExtensions::DOMoveOutOfScreen(panel, SwoopScreenDirection::Up, duration)
            .SetTarget(panel)
            .OnComplete([this] { OnClosed(); });
        // From here until OnClosed both m_IsOpen and m_canShow are false: the menu counts as
        // closed, but the open button does not react yet.
        m_IsOpen = false;
    }
}

void CheatMenuCanvas::OnClosed() {
    if (engine::CanvasGroup* g = m_menuCanvasGroup.Get()) {
        g->SetAlpha(0.0f);
        g->SetBlocksRaycasts(false);
    }
    if (engine::CanvasGroup* g = m_openButtonCanvasGroup.Get()) g->SetBlocksRaycasts(true);
    m_canShow = true;
    // The slide has moved the panel away from its place. Zero offsets put its corners back on its
    // anchors, so the next opening starts from the resting layout.
    if (engine::RectTransform* panel = m_MenuContainer.Get()) {
        panel->SetOffsetMin(engine::Vector2::zero);
        panel->SetOffsetMax(engine::Vector2::zero);
    }
}

// Row callbacks end here. An index outside the list, such as the -1 of a row never initialized, is
// ignored. A wrong count or type of arguments makes invoke return false without calling the cheat:
// a bool sent to a cheat that takes an int gives only the warning.
void CheatMenuCanvas::OnTriggerCheat(int index, const std::vector<CheatArgument>& arguments) {
    if (index < 0 || index >= static_cast<int>(m_methods.size())) return;
    const CheatMethod* method = m_methods[static_cast<std::size_t>(index)].Method();
    if (!method->invoke(arguments))
        Warn("\"" + GetMethodName(m_methods[static_cast<std::size_t>(index)]) +
             "\" was called with arguments it does not take");
}

// The attribute's text wins; a null attribute or an empty text falls back to the operation's
// declared name.
std::string CheatMenuCanvas::GetMethodName(const CheatAttributeBase* attribute, const MethodCall& call) {
    if (attribute && !attribute->DisplayName().empty()) return attribute->DisplayName();
    return call.Method()->name;
}

std::string CheatMenuCanvas::GetMethodName(const MethodCall& call) {
    return GetMethodName(call.Method()->FirstAttribute(), call);
}

// Sorts small pairs of converted name and old position, so each name is converted to UTF-16 once
// and no MethodCall moves while comparing. If the collator cannot be made, plain code unit order
// is used: "Banana" then comes before "apple" (66 before 97), while root collation puts "apple"
// first.
void CheatMenuCanvas::SortByName(std::vector<MethodCall>& methods) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Collator> collator(icu::Collator::createInstance(icu::Locale::getRoot(), status));
    std::vector<std::pair<icu::UnicodeString, std::size_t>> keys;
    for (std::size_t i = 0; i < methods.size(); ++i)
        keys.emplace_back(icu::UnicodeString::fromUTF8(GetMethodName(methods[i])), i);
    std::stable_sort(keys.begin(), keys.end(), [&](const auto& a, const auto& b) -> bool {
        if (U_FAILURE(status) || !collator) return a.first < b.first;
        // ICU calls do nothing when handed a failed status, so each comparison starts with a fresh
        // one.
        UErrorCode s = U_ZERO_ERROR;
        return collator->compare(a.first, b.first, s) == UCOL_LESS;
    });
    std::vector<MethodCall> sorted;
    sorted.reserve(methods.size());
    for (const auto& [key, i] : keys) sorted.push_back(methods[i]);
    methods = std::move(sorted);
}

// Null means either that the template is not assigned or that the type is none of the six;
// AddCheats tells the two apart for its warning.
engine::GameObject* CheatMenuCanvas::TemplateFor(CheatType type) const {
    switch (type) {
        case CheatType::Button: return m_CheatMenuButton.Get();
        case CheatType::DoOnce: return m_CheatMenuDoOnce.Get();
        case CheatType::Toggle: return m_CheatMenuToggle.Get();
        case CheatType::Dropdown: return m_CheatMenuDropdown.Get();
        case CheatType::Slider: return m_CheatMenuSlider.Get();
        case CheatType::Selection: return m_CheatMenuSelection.Get();
    }
    return nullptr;
}

// Rows store positions in m_methods, so sorting must come before the first row is made, and the
// list must keep its order afterwards. An empty list leaves the menu as it was.
void CheatMenuCanvas::AddCheats(std::vector<MethodCall> methods) {
    if (methods.empty()) return;
    SortByName(methods);
    m_methods = std::move(methods);
    engine::Transform* parent = m_MethodsButtonsContainer ? m_MethodsButtonsContainer.Get() : transform();
    for (std::size_t i = 0; i < m_methods.size(); ++i) {
        const MethodCall& call = m_methods[i];
        // Used without a null check below: GetMethodsWithAssembly drops cheats that have no
        // attribute, and any other caller must do the same.
        const CheatAttributeBase* attribute = call.Method()->FirstAttribute();
        const std::string name = GetMethodName(attribute, call);
        const CheatType type = attribute->GetCheatType();
        // A button row triggers with no arguments, which invoke would refuse for such a cheat. A
        // skipped cheat keeps its place in m_methods: if the second of three is skipped, the rows
        // carry indexes 0 and 2, and m_rows is shorter than m_methods.
        if ((type == CheatType::Button || type == CheatType::DoOnce) && !call.Method()->parameters.empty()) {
            Warn("\"" + name + "\" takes parameters, which a button cannot give: it gets no row");
            continue;
        }
        engine::GameObject* original = TemplateFor(type);
        if (!original) {
            if (static_cast<int>(type) >= 0 && static_cast<int>(type) <= 5)
                Warn("no row template for \"" + name + "\"");
            continue;
        }
        engine::GameObject* row = engine::Instantiate(original, parent, false);
        // Activated explicitly, so a template kept inactive in the scene still gives a visible
        // row.
        row->SetActive(true);
        row->transform()->SetLocalPosition(engine::Vector3::zero);
        row->transform()->SetLocalRotation(engine::Quaternion::identity);
        m_rows.emplace_back(row);
        const int index = static_cast<int>(i);
        switch (type) {
            case CheatType::Button:
            // One-shot rows share this branch because CheatMenuDoOnce derives from
            // CheatMenuButton; its override of OnClickedButton makes the difference.
            case CheatType::DoOnce:
                if (auto* r = row->GetComponent<CheatMenuButton>()) r->Initialize(this, index, name);
                break;
            case CheatType::Toggle:
                if (auto* r = row->GetComponent<CheatMenuToggle>()) {
                    // Initialize comes before SetUp here and in the cases below, so menu and index
                    // are in place before a listener can use them. The unchecked casts rely on
                    // GetCheatType matching the attribute's real class.
                    r->Initialize(this, index, name);
                    r->SetUp(static_cast<const ToggleCheatAttribute&>(*attribute));
                }
                break;
            case CheatType::Dropdown:
                if (auto* r = row->GetComponent<CheatMenuDropdown>()) {
                    r->Initialize(this, index, name);
                    r->SetUp(static_cast<const DropdownCheatAttribute&>(*attribute));
                }
                break;
            case CheatType::Slider:
                if (auto* r = row->GetComponent<CheatMenuSlider>()) {
                    r->Initialize(this, index, name);
                    r->SetUp(static_cast<const SliderCheatAttribute&>(*attribute));
                }
                break;
            case CheatType::Selection:
                if (auto* r = row->GetComponent<CheatMenuSelection>()) {
                    r->Initialize(this, index, name);
                    r->SetUp(static_cast<const SelectionCheatAttribute&>(*attribute));
                }
                break;
        }
    }
}

}  // namespace Corvane
