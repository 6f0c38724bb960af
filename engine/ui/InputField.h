#pragma once
// A text box. Selecting it (a click, or SetSelectedGameObject) starts editing: typed text (the
// window layer or a test hands it to UIWorld::QueueTextInput) goes in at the caret, filtered
// by the content type, up to characterLimit code points (0: no limit); Backspace / Delete /
// Left / Right / Home / End edit and move the caret.
//
// - Return (single line, or multi-line submit) ends the edit: onEndEdit, then onSubmit, both
//   with the text. Escape reverts to the text editing started with and ends the edit
//   (onEndEdit only, wasCanceled). Losing the selection ends the edit (onEndEdit only).
// - onValueChanged fires on every actual change of the text (typing, SetText), never from
//   SetTextWithoutNotify.
// - Content types: Standard and Autocorrected take anything; IntegerNumber digits with a leading
//   '-'; DecimalNumber also one '.'; Alphanumeric ASCII letters and digits; Name letters, single
//   spaces and apostrophes, each word capitalised; EmailAddress letters, digits, one '@' and the
//   symbols addresses allow, no double dots; Password anything, shown as asterisks; Pin digits.
//   onValidateInput, when set, decides instead (return 0 to refuse a character).
// - The text component shows the text (plain, no markup), the placeholder shows while it is
//   empty, and a blinking caret is drawn while editing.
#include <functional>
#include <memory>
#include <span>
#include <string>

#include "engine/assets/EnumNames.h"
#include "engine/assets/PersistentEvent.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"

namespace engine {

class InputField : public Selectable,
                   public IUpdateSelectedHandler,
                   public IPointerClickHandler,
                   public ISubmitHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    enum class ContentType {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
        Custom = 9,
    };
    enum class LineType { SingleLine = 0, MultiLineSubmit = 1, MultiLineNewline = 2 };
    enum class CharacterValidation {
        None = 0,
        Integer = 1,
        Decimal = 2,
        Alphanumeric = 3,
        Name = 4,
        EmailAddress = 5,
        Digits = 6
    };
    using TextEvent = PersistentEvent<const std::string&>;
    // Returns the character to insert, or 0 to refuse it.
    using OnValidateInput = std::function<char32_t(const std::string& text, int charIndex, char32_t addedChar)>;

    InputField() = default;
    InputField(const InputField& other);
    ~InputField() override;

    const std::string& text() const { return m_Text; }
    void SetText(const std::string& value) { SetTextInternal(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetTextInternal(value, false); }

    ContentType contentType() const { return m_ContentType; }
    void SetContentType(ContentType type);
    LineType lineType() const { return m_LineType; }
    void SetLineType(LineType type) { m_LineType = type; }
    CharacterValidation characterValidation() const { return m_CharacterValidation; }
    void SetCharacterValidation(CharacterValidation v) { m_CharacterValidation = v; }
    int characterLimit() const { return m_CharacterLimit; }
    void SetCharacterLimit(int limit);
    bool readOnly() const { return m_ReadOnly; }
    void SetReadOnly(bool on) { m_ReadOnly = on; }
    char32_t asteriskChar() const { return m_AsteriskChar; }
    void SetAsteriskChar(char32_t c) { m_AsteriskChar = c; }
    Text* textComponent() const { return m_TextComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* placeholder() const { return m_Placeholder.Get(); }
    void SetPlaceholder(Graphic* g);
    OnValidateInput& onValidateInput() { return m_onValidateInput; }

    TextEvent& onValueChanged() { return *m_OnValueChanged; }
    TextEvent& onEndEdit() { return *m_OnEndEdit; }
    TextEvent& onSubmit() { return *m_OnSubmit; }
    void SetOnValueChanged(std::unique_ptr<TextEvent> e);
    void SetOnEndEdit(std::unique_ptr<TextEvent> e);
    void SetOnSubmit(std::unique_ptr<TextEvent> e);

    bool isFocused() const { return m_focused; }
    bool wasCanceled() const { return m_wasCanceled; }
    // Caret position in code points.
    int caretPosition() const { return m_caret; }
    void SetCaretPosition(int position);
    void ActivateInputField();
    void DeactivateInputField();
    // Types text at the caret as if it came from the keyboard (filtered and limited).
    void Append(const std::string& utf8);

    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnBeginDrag(PointerEventData&) override {}
    void OnDrag(PointerEventData&) override {}
    void OnEndDrag(PointerEventData&) override {}
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void VisitFields(FieldVisitor& v);

    Handle<Text> m_TextComponent;
    Handle<Graphic> m_Placeholder;
    ContentType m_ContentType = ContentType::Standard;
    LineType m_LineType = LineType::SingleLine;
    CharacterValidation m_CharacterValidation = CharacterValidation::None;
    int m_CharacterLimit = 0;
    bool m_ReadOnly = false;
    float m_CaretBlinkRate = 0.85f;
    int m_CaretWidth = 1;
    Color m_CaretColor{0.19607843f, 0.19607843f, 0.19607843f, 1.0f};
    std::string m_Text;

private:
    void SetTextInternal(const std::string& value, bool sendCallback);
    // The character to insert at index of text, or 0 to refuse it.
    char32_t Validate(const std::u32string& text, int index, char32_t c) const;
    void Insert(char32_t c);
    void Erase(int from, int count);
    void ProcessKeys();
    void UpdateLabel();
    void UpdateCaret();
    void Submit();
    void Commit(const std::u32string& next);

    std::unique_ptr<TextEvent> m_OnValueChanged = std::make_unique<TextEvent>();
    std::unique_ptr<TextEvent> m_OnEndEdit = std::make_unique<TextEvent>();
    std::unique_ptr<TextEvent> m_OnSubmit = std::make_unique<TextEvent>();
    OnValidateInput m_onValidateInput;
    char32_t m_AsteriskChar = U'*';
    bool m_focused = false;
    bool m_wasCanceled = false;
    int m_caret = 0;
    std::string m_originalText;
    double m_blinkStart = 0.0;
    Handle<GameObject> m_caretObject;
};

std::span<const EnumName> EnumNames(InputField::ContentType);
std::span<const EnumName> EnumNames(InputField::LineType);
std::span<const EnumName> EnumNames(InputField::CharacterValidation);

}  // namespace engine
