/*
 * Keeps a list of options with one chosen index, and shows the choice in a caption text and image.
 * Show copies the template into an open list, makes one row per option and puts a blocker behind
 * it; Hide destroys both and forgets the rows. Choosing a row runs OnSelectItem, which stores the
 * value, closes the list and then reports the choice. m_list marks the open state, so a second
 * Show does nothing until Hide has cleared it.
 */
#include "engine/ui/Dropdown.h"

#include "engine/assets/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneObjects.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/NonDrawingGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

constexpr int kListSortingOrder = 30000;

// "A/B" from root down to t; "" for root itself; false when t is not below root.
bool PathFrom(const Transform* root, const Transform* t, std::string& path) {
    // A false result leaves path empty, which Under would take for the root itself, so callers
    // must test the result before using the path.
    path.clear();
    std::vector<std::string> parts;
    for (const Transform* p = t; p; p = p->parent()) {
        if (p == root) {
            // Names were gathered from t upwards, so they are joined in reverse: "Item", "Content"
            // becomes "Content/Item".
            for (auto it = parts.rbegin(); it != parts.rend(); ++it) path += (path.empty() ? "" : "/") + *it;
            return true;
        }
        parts.push_back(p->gameObject()->name());
    }
    return false;
}

GameObject* Under(GameObject* root, const std::string& path) {
    if (path.empty()) return root;
    Transform* t = root->transform()->Find(path);
    return t ? t->gameObject() : nullptr;
}

}  // namespace

void Dropdown::OptionData::VisitFields(FieldVisitor& v) {
    v("m_Text", m_Text);
    v("m_Image", m_Image);
}

void Dropdown::OptionDataList::VisitFields(FieldVisitor& v) { v("m_Options", m_Options); }

// The event is cloned so that each dropdown owns its own. The open list, blocker, rows and
// m_onItemChosen are not taken over, so a copy starts closed.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      m_Template(other.m_Template),
      m_CaptionText(other.m_CaptionText),
      m_CaptionImage(other.m_CaptionImage),
      m_ItemText(other.m_ItemText),
      m_ItemImage(other.m_ItemImage),
      m_Value(other.m_Value),
      m_Options(other.m_Options),
      m_OnValueChanged(std::make_unique<DropdownEvent>(*other.m_OnValueChanged)) {}

Dropdown::~Dropdown() = default;

void Dropdown::SetOnValueChanged(std::unique_ptr<DropdownEvent> event) {
    // Null becomes an empty event, because Set, VisitFields and the copy constructor dereference
    // the pointer without a test.
    m_OnValueChanged = event ? std::move(event) : std::make_unique<DropdownEvent>();
}

void Dropdown::SetCaptionText(Text* t) {
    m_CaptionText = t;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* i) {
    m_CaptionImage = i;
    RefreshShownValue();
}

void Dropdown::Set(int v, bool sendCallback) {
    const int count = static_cast<int>(m_Options.m_Options.size());
    // With three options, 7 becomes 2 and -1 becomes 0; with no options the value is 0.
    const int next = count == 0 ? 0 : Mathf::Clamp(v, 0, count - 1);
    if (next == m_Value) return;
    m_Value = next;
    RefreshShownValue();
    // Runs last, so listeners find the new value and caption already in place.
    if (sendCallback) m_OnValueChanged->Invoke(m_Value);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) m_Options.m_Options.emplace_back(t);
    // The value stays, but the caption may not: index 0 of an empty list showed nothing and now
    // names the first added option.
    RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
    m_Options.m_Options.insert(m_Options.m_Options.end(), options.begin(), options.end());
    RefreshShownValue();
}

void Dropdown::ClearOptions() {
    m_Options.m_Options.clear();
    // Resets the value without invoking the change event.
    m_Value = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const auto& options = m_Options.m_Options;
    // An index outside the options is not corrected here; it shows as an empty caption with the
    // image disabled.
    const OptionData* shown = m_Value >= 0 && m_Value < static_cast<int>(options.size())
                                  ? &options[static_cast<std::size_t>(m_Value)]
                                  : nullptr;
    if (Text* t = m_CaptionText.Get()) t->SetText(shown ? shown->m_Text : std::string());
    if (Image* i = m_CaptionImage.Get()) {
        i->SetSprite(shown ? shown->m_Image.Get() : nullptr);
        i->SetEnabled(i->sprite() != nullptr);
    }
}

std::vector<GameObject*> Dropdown::items() const {
    std::vector<GameObject*> out;
    for (const auto& h : m_items)
        if (GameObject* go = h.Get()) out.push_back(go);
    return out;
}

void Dropdown::Show() {
    if (!IsActive() || !IsInteractable() || m_list) return;
    RectTransform* templateRect = m_Template.Get();
    if (!templateRect) {
        Log::Error("The dropdown '" + gameObject()->name() + "' has no template", this);
        return;
    }
    GameObject* tmpl = templateRect->gameObject();
    Toggle* itemToggle = tmpl->GetComponentInChildren<Toggle>(true);
    std::string itemPath, textPath, imagePath;
    // The Toggle must sit below the template root, since its object is copied once per option, and
    // its parent must be a RectTransform, since that parent is resized to hold the rows.
    if (!itemToggle || !PathFrom(tmpl->transform(), itemToggle->transform(), itemPath) ||
        itemToggle->gameObject() == tmpl || !dynamic_cast<RectTransform*>(itemToggle->transform()->parent())) {
        Log::Error(
            "The dropdown template of '" + gameObject()->name() + "' needs an item with a Toggle inside a content rect",
            this);
        return;
    }
    // Paths are taken in the template relative to the item, so the same path finds the matching
    // text or image in every row copy.
    const bool hasText = m_ItemText && PathFrom(itemToggle->transform(), m_ItemText->transform(), textPath);
    const bool hasImage = m_ItemImage && PathFrom(itemToggle->transform(), m_ItemImage->transform(), imagePath);

    GameObject* list = Instantiate(tmpl, templateRect->parent(), false);
    if (!list) return;
    list->SetName("Dropdown List");
    // Start deactivates the template, so its copy has to be switched on.
    list->SetActive(true);
    Canvas* listCanvas = list->GetComponent<Canvas>();
    if (!listCanvas) listCanvas = list->AddComponent<Canvas>();
    listCanvas->SetOverrideSorting(true);
    listCanvas->SetSortingOrder(kListSortingOrder);
    // Stored before the rows are built, so from here on Hide can find and destroy the list.
    m_list = list;

    // This is the copied list's own item. It serves as the model for the rows and is switched off
    // after the loop.
    GameObject* item = Under(list, itemPath);
    auto* itemRect = dynamic_cast<RectTransform*>(item->transform());
    auto* contentRect = dynamic_cast<RectTransform*>(item->transform()->parent());
    const float itemHeight = itemRect->rect().height;
    const Vector2 start = itemRect->anchoredPosition();
    m_items.clear();
    const auto& options = m_Options.m_Options;
    for (std::size_t i = 0; i < options.size(); ++i) {
        GameObject* copy = Instantiate(item, contentRect, false);
        copy->SetName("Item " + std::to_string(i) + ": " + options[i].m_Text);
        copy->SetActive(true);
        if (hasText)
            if (GameObject* t = Under(copy, textPath))
                if (auto* text = t->GetComponent<Text>()) text->SetText(options[i].m_Text);
        if (hasImage)
            if (GameObject* im = Under(copy, imagePath))
                if (auto* image = im->GetComponent<Image>()) {
                    image->SetSprite(options[i].m_Image.Get());
                    image->SetEnabled(image->sprite() != nullptr);
                }
        if (auto* toggle = copy->GetComponent<Toggle>()) {
            // Set silently and before the listener is added, because a notification here would run
            // OnSelectItem and close the list while it is being built.
            toggle->SetIsOnWithoutNotify(static_cast<int>(i) == m_Value);
            const int index = static_cast<int>(i);
            // The bool is ignored, so clicking the row already chosen, which may switch its toggle
            // off, still selects it and closes the list.
            toggle->onValueChanged().AddListener([this, index](bool) { OnSelectItem(index); }, this);
        }
        if (auto* rt = dynamic_cast<RectTransform*>(copy->transform()))
            rt->SetAnchoredPosition(start - Vector2(0.0f, itemHeight * static_cast<float>(i)));
        m_items.emplace_back(copy);
    }
    item->SetActive(false);
    // The content already has room for one item, so only the others add height: 28 with five rows
    // of 20 becomes 28 + 80 = 108. Without the empty check, the unsigned size() - 1 would wrap to
    // a huge number.
    if (!options.empty())
        contentRect->SetSizeWithCurrentAnchors(
            RectTransform::Axis::Vertical,
            contentRect->rect().height + itemHeight * static_cast<float>(options.size() - 1));

    // Presses anywhere else land on the blocker, just under the list, and close it.
    Canvas* own = GetComponentInParent<Canvas>();
    Canvas* root = own ? own->rootCanvas() : nullptr;
    // Without a root canvas there is no blocker, and the list closes only by a choice, a cancel,
    // disabling or a direct Hide.
    if (root) {
        GameObject* blocker = GameObject::CreateWith<RectTransform>("Blocker", root->transform());
        auto* rt = static_cast<RectTransform*>(blocker->transform());
        // Anchors at opposite corners with a zero size delta stretch the blocker over the whole
        // root canvas.
        rt->SetAnchors(Vector2::zero, Vector2::one);
        rt->SetSizeDelta(Vector2::zero);
        rt->SetAnchoredPosition(Vector2::zero);
        Canvas* bc = blocker->AddComponent<Canvas>();
        bc->SetOverrideSorting(true);
        bc->SetSortingOrder(kListSortingOrder - 1);
        blocker->AddComponent<NonDrawingGraphic>();
        blocker->AddComponent<Button>()->onClick().AddListener([this] { Hide(); }, this);
        m_blocker = blocker;
    }
}

void Dropdown::Hide() {
    // Either object may be gone already or never have been made, so each handle is checked;
    // calling Hide with no list open just clears the state.
    if (GameObject* list = m_list.Get()) Destroy(list);
    if (GameObject* blocker = m_blocker.Get()) Destroy(blocker);
    m_list = nullptr;
    m_blocker = nullptr;
    m_items.clear();
}

void Dropdown::OnSelectItem(int index) {
    SetValue(index);
    Hide();
    // Fires even when the chosen row was already the current value, and passes the stored value
    // rather than the raw index.
    m_onItemChosen.Invoke(m_Value);
}

void Dropdown::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button == PointerEventData::InputButton::Left) Show();
}

void Dropdown::OnSubmit(BaseEventData&) { Show(); }

void Dropdown::OnCancel(BaseEventData&) { Hide(); }

void Dropdown::Start() {
    if (RectTransform* t = m_Template.Get()) t->gameObject()->SetActive(false);
    RefreshShownValue();
}

void Dropdown::OnDisable() {
    // The list and blocker are parented outside this component's control, to the template's parent
    // and the root canvas, so they must be removed explicitly.
    Hide();
    Selectable::OnDisable();
}

void Dropdown::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("m_Template", m_Template);
    v("m_CaptionText", m_CaptionText);
    v("m_CaptionImage", m_CaptionImage);
    v("m_ItemText", m_ItemText);
    v("m_ItemImage", m_ItemImage);
    v("m_Value", m_Value);
    v("m_Options", m_Options);
    // Visits the event itself, not the pointer. The open list, blocker and rows are left out,
    // being state that Show builds anew.
    v("m_OnValueChanged", *m_OnValueChanged);
}

}  // namespace engine
