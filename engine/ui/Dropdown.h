#pragma once
// A list of options, one chosen (value). The caption text / image show the chosen option.
//
// A click (or submit) shows the list: a copy of `template` (an inactive child holding a Toggle
// item with itemText / itemImage under it) beside the dropdown, with one item per option, the
// chosen one on, drawn above everything (a canvas overriding the sorting), and a screen-wide
// blocker under it that closes the list when pressed. Choosing an item sets value and closes
// the list. onValueChanged fires only when value changes; SetValueWithoutNotify never fires it.
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/PersistentEvent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class Dropdown : public Selectable, public IPointerClickHandler, public ISubmitHandler, public ICancelHandler {
public:
    struct OptionData {
        std::string m_Text;
        Handle<Sprite> m_Image;
        OptionData() = default;
        OptionData(std::string text, Sprite* image = nullptr) : m_Text(std::move(text)), m_Image(image) {}
        void VisitFields(FieldVisitor& v);
    };
    struct OptionDataList {
        std::vector<OptionData> m_Options;
        void VisitFields(FieldVisitor& v);
    };
    using DropdownEvent = PersistentEvent<int>;

    Dropdown() = default;
    Dropdown(const Dropdown& other);
    ~Dropdown() override;

    int value() const { return m_Value; }
    void SetValue(int v) { Set(v, true); }
    void SetValueWithoutNotify(int v) { Set(v, false); }
    std::vector<OptionData>& options() { return m_Options.m_Options; }
    void AddOptions(const std::vector<std::string>& texts);
    void AddOptions(const std::vector<OptionData>& options);
    void ClearOptions();
    void RefreshShownValue();
    DropdownEvent& onValueChanged() { return *m_OnValueChanged; }
    void SetOnValueChanged(std::unique_ptr<DropdownEvent> event);
    // Every item chosen from the shown list, after value is set: also the one already chosen
    // (which onValueChanged does not report). Code listeners only; copies do not take them.
    Event<int>& onItemChosen() { return m_onItemChosen; }
    // Chooses an item as a click on it in the shown list does.
    void ChooseItem(int index) { OnSelectItem(index); }

    RectTransform* templateRect() const { return m_Template.Get(); }
    void SetTemplate(RectTransform* t) { m_Template = t; }
    Text* captionText() const { return m_CaptionText.Get(); }
    void SetCaptionText(Text* t);
    Image* captionImage() const { return m_CaptionImage.Get(); }
    void SetCaptionImage(Image* i);
    Text* itemText() const { return m_ItemText.Get(); }
    void SetItemText(Text* t) { m_ItemText = t; }
    Image* itemImage() const { return m_ItemImage.Get(); }
    void SetItemImage(Image* i) { m_ItemImage = i; }

    void Show();
    void Hide();
    bool IsExpanded() const { return static_cast<bool>(m_list); }
    // The shown list's items, in option order (empty while hidden).
    std::vector<GameObject*> items() const;

    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnCancel(BaseEventData& eventData) override;
    void Start() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v);

    Handle<RectTransform> m_Template;
    Handle<Text> m_CaptionText;
    Handle<Image> m_CaptionImage;
    Handle<Text> m_ItemText;
    Handle<Image> m_ItemImage;
    int m_Value = 0;
    OptionDataList m_Options;

private:
    void Set(int v, bool sendCallback);
    void OnSelectItem(int index);

    std::unique_ptr<DropdownEvent> m_OnValueChanged = std::make_unique<DropdownEvent>();
    Event<int> m_onItemChosen;
    Handle<GameObject> m_list;
    Handle<GameObject> m_blocker;
    std::vector<Handle<GameObject>> m_items;
};

}  // namespace engine
