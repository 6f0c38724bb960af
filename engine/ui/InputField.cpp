/*
 * Keeps an edited string as UTF-8 in m_Text and works on it in code points, so m_caret is a code
 * point index and not a byte offset. Text set from code goes through SetTextInternal and keyboard
 * text through ProcessKeys, Append and Insert; both filter each character with Validate. A change
 * is stored first, then UpdateLabel refreshes the text, placeholder and caret, and the event fires
 * last. m_focused gates the editing session: ActivateInputField opens it and remembers the text
 * for Escape, DeactivateInputField closes it and fires onEndEdit.
 */
#include "engine/ui/InputField.h"

#include <string_view>

#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/compat/Utf.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObjects.h"
#include "engine/scene/World.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIWorld.h"

namespace engine {

// The unnamed argument only picks the overload. The table is static, so the returned span stays
// valid after the call.
std::span<const EnumName> EnumNames(InputField::ContentType) {
    using C = InputField::ContentType;
    static constexpr EnumName names[] = {{"Standard", C::Standard},
                                         {"Autocorrected", C::Autocorrected},
                                         {"IntegerNumber", C::IntegerNumber},
                                         {"DecimalNumber", C::DecimalNumber},
                                         {"Alphanumeric", C::Alphanumeric},
                                         {"Name", C::Name},
                                         {"EmailAddress", C::EmailAddress},
                                         {"Password", C::Password},
                                         {"Pin", C::Pin},
                                         {"Custom", C::Custom}};
    return names;
}
std::span<const EnumName> EnumNames(InputField::LineType) {
    using L = InputField::LineType;
    static constexpr EnumName names[] = {{"SingleLine", L::SingleLine},
                                         {"MultiLineSubmit", L::MultiLineSubmit},
                                         {"MultiLineNewline", L::MultiLineNewline}};
    return names;
}
std::span<const EnumName> EnumNames(InputField::CharacterValidation) {
    using V = InputField::CharacterValidation;
    static constexpr EnumName names[] = {{"None", V::None},       {"Integer", V::Integer},
                                         {"Decimal", V::Decimal}, {"Alphanumeric", V::Alphanumeric},
                                         {"Name", V::Name},       {"EmailAddress", V::EmailAddress},
                                         {"Digits", V::Digits}};
    return names;
}

namespace {

bool IsAsciiLetter(char32_t c) { return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z'); }
bool IsDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
// Letters of the scripts the invariant tables know, and any other non-ASCII letter-like code.
bool IsLetter(char32_t c) {
    // 0xD7 and 0xF7 are the multiplication and division signs inside the Latin range. 0x2000 to
    // 0x303F, largely punctuation and symbols, does not count as letters.
    return IsAsciiLetter(c) || (c >= 0xC0 && c != 0xD7 && c != 0xF7 && c < 0x2000) || c >= 0x3040;
}
// Covers ASCII, Latin-1, basic Cyrillic and basic Greek, where the two cases lie 32 apart: 0x44F
// becomes 0x42F. Any other code comes back unchanged.
char32_t Upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 32;
    if ((c >= 0xE0 && c <= 0xFE && c != 0xF7) || (c >= 0x430 && c <= 0x44F)) return c - 32;
    // 0x3C2 is the final sigma, which has no capital 32 places below it.
    if (c >= 0x3B1 && c <= 0x3C9 && c != 0x3C2) return c - 32;
    return c;
}
char32_t Lower(char32_t c) {
    if (c >= U'A' && c <= U'Z') return c + 32;
    if ((c >= 0xC0 && c <= 0xDE && c != 0xD7) || (c >= 0x410 && c <= 0x42F)) return c + 32;
    if (c >= 0x391 && c <= 0x3A9 && c != 0x3A2) return c + 32;
    return c;
}
// Letters, digits, '@' and '.' are missing here because Validate has separate rules for them.
constexpr std::u32string_view kEmailSymbols = U"!#$%&'*+-/=?^_`{|}~";

}  // namespace

// The events are cloned, so each field owns its listeners. Focus, caret position, blink start and
// the caret object are left at their defaults: a copy starts unfocused and makes its own caret
// when first edited.
InputField::InputField(const InputField& other)
    : Selectable(other),
      m_TextComponent(other.m_TextComponent),
      m_Placeholder(other.m_Placeholder),
      m_ContentType(other.m_ContentType),
      m_LineType(other.m_LineType),
      m_CharacterValidation(other.m_CharacterValidation),
      m_CharacterLimit(other.m_CharacterLimit),
      m_ReadOnly(other.m_ReadOnly),
      m_CaretBlinkRate(other.m_CaretBlinkRate),
      m_CaretWidth(other.m_CaretWidth),
      m_CaretColor(other.m_CaretColor),
      m_Text(other.m_Text),
      m_OnValueChanged(std::make_unique<TextEvent>(*other.m_OnValueChanged)),
      m_OnEndEdit(std::make_unique<TextEvent>(*other.m_OnEndEdit)),
      m_OnSubmit(std::make_unique<TextEvent>(*other.m_OnSubmit)),
      m_onValidateInput(other.m_onValidateInput),
      m_AsteriskChar(other.m_AsteriskChar) {}

InputField::~InputField() = default;

// Null becomes an empty event here and in the two setters below, because the accessors, Invoke
// calls and VisitFields dereference these pointers without a check.
void InputField::SetOnValueChanged(std::unique_ptr<TextEvent> e) {
    m_OnValueChanged = e ? std::move(e) : std::make_unique<TextEvent>();
}
void InputField::SetOnEndEdit(std::unique_ptr<TextEvent> e) {
    m_OnEndEdit = e ? std::move(e) : std::make_unique<TextEvent>();
}
void InputField::SetOnSubmit(std::unique_ptr<TextEvent> e) {
    m_OnSubmit = e ? std::move(e) : std::make_unique<TextEvent>();
}

// Each type except Custom overwrites the character validation; Custom keeps whatever was set
// before.
void InputField::SetContentType(ContentType type) {
    m_ContentType = type;
    switch (type) {
        case ContentType::Standard:
        case ContentType::Autocorrected:
        case ContentType::Password: m_CharacterValidation = CharacterValidation::None; break;
        case ContentType::IntegerNumber: m_CharacterValidation = CharacterValidation::Integer; break;
        case ContentType::DecimalNumber: m_CharacterValidation = CharacterValidation::Decimal; break;
        case ContentType::Alphanumeric: m_CharacterValidation = CharacterValidation::Alphanumeric; break;
        case ContentType::Name: m_CharacterValidation = CharacterValidation::Name; break;
        case ContentType::EmailAddress: m_CharacterValidation = CharacterValidation::EmailAddress; break;
        case ContentType::Pin: m_CharacterValidation = CharacterValidation::Digits; break;
        case ContentType::Custom: break;
    }
    // The restricted types and Password are forced to one line, while Standard, Autocorrected and
    // Custom keep their line type.
    if (type != ContentType::Custom && type != ContentType::Standard && type != ContentType::Autocorrected)
        m_LineType = LineType::SingleLine;
    // The present text is filtered again under the new rules and may fire onValueChanged: with the
    // built-in rules, "a1b2" switched to IntegerNumber becomes "12".
    SetTextInternal(m_Text, true);
    UpdateLabel();
}

void InputField::SetCharacterLimit(int limit) {
    m_CharacterLimit = limit < 0 ? 0 : limit;
    // Text already longer than the new limit is cut at once, with onValueChanged.
    SetTextInternal(m_Text, true);
}

void InputField::SetTextComponent(Text* t) {
    m_TextComponent = t;
    UpdateLabel();
}

void InputField::SetPlaceholder(Graphic* g) {
    m_Placeholder = g;
    UpdateLabel();
}

// index is the place c would take in text and must lie within 0 and its size. The result may
// differ from c, so callers must insert the result.
char32_t InputField::Validate(const std::u32string& text, int index, char32_t c) const {
    // A custom validator replaces all the rules below, including those for line breaks and control
    // characters.
    if (m_onValidateInput) {
        const char32_t r = m_onValidateInput(Utf::Utf32ToUtf8(text), index, c);
        return r;
    }
    // An accepted line break skips the content rules, and a carriage return is stored as a
    // newline.
    if (c == U'\n' || c == U'\r') return m_LineType == LineType::MultiLineNewline ? U'\n' : 0;
    if (c < 0x20 && c != U'\t') return 0;
    const std::size_t i = static_cast<std::size_t>(index);
    // Zero stands for no character before, at the start of the text.
    const char32_t prev = i > 0 ? text[i - 1] : 0;
    switch (m_CharacterValidation) {
        case CharacterValidation::None: return c;
        case CharacterValidation::Digits: return IsDigit(c) ? c : 0;
        case CharacterValidation::Integer:
        case CharacterValidation::Decimal: {
            const bool leadingMinus = !text.empty() && text[0] == U'-';
            // Nothing goes before a leading minus.
            if (leadingMinus && index == 0) return 0;
            if (IsDigit(c)) return c;
            // A minus is taken at the very start only, so "5-3" is filtered to "53".
            if (c == U'-' && index == 0 && !leadingMinus) return c;
            // Comma and point both count as the one separator and are stored as a point: "1,5.2"
            // becomes "1.52".
            if (m_CharacterValidation == CharacterValidation::Decimal && (c == U'.' || c == U',') &&
                text.find(U'.') == std::u32string::npos && text.find(U',') == std::u32string::npos)
                return U'.';
            return 0;
        }
        case CharacterValidation::Alphanumeric: return IsAsciiLetter(c) || IsDigit(c) ? c : 0;
        case CharacterValidation::Name: {
            if (IsLetter(c)) {
                // A letter after an apostrophe keeps its typed case, so both "O'Neil" and "O'neil"
                // can be entered; elsewhere "mARY" becomes "Mary".
                const bool wordStart = i == 0 || prev == U' ';
                return wordStart ? Upper(c) : (prev == U'\'' ? c : Lower(c));
            }
            if (c == U' ' || c == U'\'') {
                // Single separators between letters only.
                if (i == 0 || prev == U' ' || prev == U'\'') return 0;
                // text[i] would follow the new character, which matters when inserting in the
                // middle. A trailing space is allowed, since the next word has yet to be typed.
                if (i < text.size() && (text[i] == U' ' || text[i] == U'\'')) return 0;
                if (c == U'\'' && text.find(U'\'') != std::u32string::npos) return 0;
                return c;
            }
            return 0;
        }
        case CharacterValidation::EmailAddress: {
            if (IsAsciiLetter(c) || IsDigit(c)) return c;
            // The single '@' needs something before it.
            if (c == U'@') return text.find(U'@') == std::u32string::npos && i > 0 ? c : 0;
            if (kEmailSymbols.find(c) != std::u32string_view::npos) return c;
            if (c == U'.') {
                // Both neighbours are checked, so a dot inserted beside an existing one is refused
                // as well: "a..b" gives "a.b".
                const char32_t next = i < text.size() ? text[i] : 0;
                if (i == 0 || prev == U'.' || next == U'.' || prev == U'@') return 0;
                return c;
            }
            return 0;
        }
    }
    // Each listed case returns, so only a value outside the enum gets here.
    return c;
}

// Callers may pass m_Text itself as value: it is decoded before m_Text is assigned.
void InputField::SetTextInternal(const std::string& value, bool sendCallback) {
    // Text set from code passes the same filter as typing (limit included).
    std::u32string in = Utf::Utf8ToUtf32(value);
    std::u32string out;
    out.reserve(in.size());
    for (char32_t c : in) {
        // The limit counts accepted characters, not input: with digits only and a limit of 3,
        // "a1b2c3d4" gives "123".
        if (m_CharacterLimit > 0 && static_cast<int>(out.size()) >= m_CharacterLimit) break;
        // Each character is judged against the text accepted so far, as if typed at its end.
        const char32_t v = Validate(out, static_cast<int>(out.size()), c);
        if (v) out.push_back(v);
    }
    const std::string next = Utf::Utf32ToUtf8(out);
    if (m_caret > static_cast<int>(out.size())) m_caret = static_cast<int>(out.size());
    if (next == m_Text) {
        UpdateLabel();
        return;
    }
    m_Text = next;
    // During editing a changed text puts the caret at its end. This comes before UpdateLabel,
    // which places the caret from m_caret.
    if (m_focused) m_caret = static_cast<int>(out.size());
    UpdateLabel();
    if (sendCallback) m_OnValueChanged->Invoke(m_Text);
}

// Stores text that is already filtered. The caller moves m_caret first, because UpdateLabel draws
// the caret from it.
void InputField::Commit(const std::u32string& next) {
    const std::string s = Utf::Utf32ToUtf8(next);
    if (s == m_Text) return;
    m_Text = s;
    UpdateLabel();
    // Restarts the blink period, so the next caret update falls in its visible half.
    m_blinkStart = gameObject() && gameObject()->world() ? gameObject()->world()->time().unscaledTime : 0.0;
    m_OnValueChanged->Invoke(m_Text);
}

void InputField::Insert(char32_t c) {
    if (m_ReadOnly) return;
    std::u32string t = Utf::Utf8ToUtf32(m_Text);
    if (m_CharacterLimit > 0 && static_cast<int>(t.size()) >= m_CharacterLimit) return;
    // Validate and the insertion below both need an index inside the text.
    m_caret = Mathf::Clamp(m_caret, 0, static_cast<int>(t.size()));
    const char32_t v = Validate(t, m_caret, c);
    if (!v) return;
    t.insert(t.begin() + m_caret, v);
    ++m_caret;
    Commit(t);
}

void InputField::Erase(int from, int count) {
    if (m_ReadOnly) return;
    std::u32string t = Utf::Utf8ToUtf32(m_Text);
    if (from < 0 || count <= 0 || from >= static_cast<int>(t.size())) return;
    // from and count are code points. The string's erase stops at the end, so count may reach past
    // it.
    t.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(count));
    m_caret = from;
    Commit(t);
}

void InputField::Append(const std::string& utf8) {
    for (char32_t c : Utf::Utf8ToUtf32(utf8)) {
        // Here a line break submits and drops what follows: "ab\ncd" inserts "ab" and ends the
        // edit.
        if ((c == U'\n' || c == U'\r') && m_LineType != LineType::MultiLineNewline) {
            Submit();
            return;
        }
        Insert(c);
    }
}

void InputField::SetCaretPosition(int position) {
    const int n = static_cast<int>(Utf::Utf8ToUtf32(m_Text).size());
    m_caret = Mathf::Clamp(position, 0, n);
    UpdateCaret();
}

// Does nothing when already editing, so the remembered text and caret survive a second click.
void InputField::ActivateInputField() {
    if (!IsActive() || !IsInteractable() || m_focused) return;
    m_focused = true;
    m_wasCanceled = false;
    m_originalText = m_Text;
    m_caret = static_cast<int>(Utf::Utf8ToUtf32(m_Text).size());
    m_blinkStart = gameObject()->world() ? gameObject()->world()->time().unscaledTime : 0.0;
    // Keys typed before the field had focus are not its business.
    if (World::TryCurrent()) UIWorld::Current().TakeTextInput();
    // m_focused is already set, so an OnSelect caused by this call returns at the guard above
    // instead of starting again. The alreadySelecting test avoids a selection change inside
    // another.
    if (EventSystem* es = EventSystem::current();
        es && es->currentSelectedGameObject() != gameObject() && !es->alreadySelecting())
        es->SetSelectedGameObject(gameObject());
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!m_focused) return;
    // Cleared before the event, so UpdateCaret hides the caret and a repeated call, such as a
    // later OnDeselect, does not fire onEndEdit twice.
    m_focused = false;
    UpdateCaret();
    m_OnEndEdit->Invoke(m_Text);
}

void InputField::Submit() {
    if (!m_focused) return;
    m_wasCanceled = false;
    DeactivateInputField();
    m_OnSubmit->Invoke(m_Text);
}

void InputField::ProcessKeys() {
    if (Input::GetKeyDown(KeyCode::Escape)) {
        // Set before the text is restored, so handlers of onValueChanged and onEndEdit can both
        // see the cancel. Restoring before deactivating gives onEndEdit the original text.
        m_wasCanceled = true;
        const std::string original = m_originalText;
        SetTextInternal(original, true);
        DeactivateInputField();
        return;
    }
    const std::string typed = World::TryCurrent() ? UIWorld::Current().TakeTextInput() : std::string();
    if (!typed.empty()) Append(typed);
    // The typed text may have held a line break that submitted; the keys below must not act on an
    // ended edit.
    if (!m_focused) return;
    // Taken after the typed text went in. Backspace can make it one too large, but Erase and
    // SetCaretPosition check their own bounds.
    const int n = static_cast<int>(Utf::Utf8ToUtf32(m_Text).size());
    if (Input::GetKeyDown(KeyCode::Backspace) && m_caret > 0) Erase(m_caret - 1, 1);
    if (Input::GetKeyDown(KeyCode::Delete) && m_caret < n) Erase(m_caret, 1);
    if (Input::GetKeyDown(KeyCode::LeftArrow)) SetCaretPosition(m_caret - 1);
    if (Input::GetKeyDown(KeyCode::RightArrow)) SetCaretPosition(m_caret + 1);
    if (Input::GetKeyDown(KeyCode::Home)) SetCaretPosition(0);
    if (Input::GetKeyDown(KeyCode::End)) SetCaretPosition(n);
    if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter)) {
        if (m_LineType == LineType::MultiLineNewline)
            Insert(U'\n');
        else
            Submit();
    }
}

void InputField::UpdateLabel() {
    if (Text* t = m_TextComponent.Get()) {
        t->SetSupportRichText(false);
        if (m_ContentType == ContentType::Password) {
            std::string masked;
            // One mask character per code point, not per byte, keeps m_caret in step with the
            // displayed text.
            const std::size_t n = Utf::Utf8ToUtf32(m_Text).size();
            for (std::size_t i = 0; i < n; ++i) Utf::AppendUtf8(masked, m_AsteriskChar);
            t->SetText(masked);
        } else {
            t->SetText(m_Text);
        }
    }
    // The placeholder depends on the text alone, so it stays visible in a focused but empty field.
    if (Graphic* p = m_Placeholder.Get()) p->SetEnabled(m_Text.empty());
    UpdateCaret();
}

// Also runs every frame while focused, for the blink. It reads the text's layout, so UpdateLabel
// calls it after SetText.
void InputField::UpdateCaret() {
    Text* t = m_TextComponent.Get();
    if (!t) return;
    GameObject* caret = m_caretObject.Get();
    if (!m_focused) {
        if (caret) caret->SetActive(false);
        return;
    }
    if (!caret) {
        // The caret is made on first need as a child of the text, so layout positions can be used
        // directly.
        caret = GameObject::CreateWith<RectTransform>("Caret", t->transform());
        auto* image = caret->AddComponent<Image>();
        image->SetRaycastTarget(false);
        m_caretObject = caret;
    }
    const double now = gameObject()->world() ? gameObject()->world()->time().unscaledTime : 0.0;
    // The rate is a whole period, visible in its first half: at 0.85, an elapsed 0.5 is hidden and
    // 1.0 (remainder 0.15) is shown. Zero or less means a steady caret and avoids a division by
    // zero.
    const bool visible =
        m_CaretBlinkRate <= 0.0f || std::fmod(now - m_blinkStart, static_cast<double>(m_CaretBlinkRate)) <
                                        static_cast<double>(m_CaretBlinkRate) * 0.5;
    caret->SetActive(true);
    auto* rt = static_cast<RectTransform*>(caret->transform());
    auto* parentRect = t->rectTransform();
    const TextLayout& layout = t->layout();
    // Fallback when the layout has no entry for the caret: the left edge, one font size down from
    // the top.
    float x = parentRect->rect().xMin(), bottom = parentRect->rect().yMax() - static_cast<float>(t->fontSize());
    float height = static_cast<float>(t->fontSize());
    const std::size_t index = static_cast<std::size_t>(m_caret);
    if (index < layout.carets.size() && !layout.lines.empty()) {
        const TextCaret& c = layout.carets[index];
        // The clamp relies on the test above that lines is not empty.
        const TextLine& line =
            layout.lines[static_cast<std::size_t>(Mathf::Clamp(c.line, 0, static_cast<int>(layout.lines.size()) - 1))];
        x = c.x;
        bottom = line.top - line.height;
        height = line.height;
    }
    rt->SetAnchors(Vector2::zero, Vector2::zero);
    rt->SetPivot(Vector2::zero);
    rt->SetSizeDelta(Vector2(static_cast<float>(m_CaretWidth), height));
    // Anchored positions count from the parent's bottom-left corner, layout positions from its
    // pivot. With rect min (-80, -15), the point (-80, -7) becomes (0, 8).
    rt->SetAnchoredPosition(Vector2(x, bottom) - parentRect->rect().min());
    if (auto* image = caret->GetComponent<Image>()) {
        Color c = m_CaretColor;
        // The hidden phase only clears alpha; the object stays active.
        if (!visible) c.a = 0.0f;
        image->SetColor(c);
    }
}

void InputField::OnSelect(BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData) {
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    // Outside an edit the event is left unused, even though the object is selected.
    if (!m_focused) return;
    ProcessKeys();
    eventData.Use();
}

void InputField::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    ActivateInputField();
}

// Restarts editing on a field that is still selected after Return or Escape ended its edit.
void InputField::OnSubmit(BaseEventData&) {
    if (!IsActive() || !IsInteractable() || m_focused) return;
    ActivateInputField();
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit before the caret goes, so disabling a focused field still fires onEndEdit,
    // with the text as typed.
    DeactivateInputField();
    if (GameObject* caret = m_caretObject.Get()) Destroy(caret);
    // Cleared so that the next edit builds a new caret.
    m_caretObject = nullptr;
    Selectable::OnDisable();
}

void InputField::LateUpdate() {
    if (m_focused) UpdateCaret();
}

// The validator, mask character and editing state are not visited.
void InputField::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("m_TextComponent", m_TextComponent);
    v("m_Placeholder", m_Placeholder);
    v("m_ContentType", m_ContentType);
    v("m_LineType", m_LineType);
    v("m_CharacterValidation", m_CharacterValidation);
    v("m_CharacterLimit", m_CharacterLimit);
    v("m_ReadOnly", m_ReadOnly);
    v("m_CaretBlinkRate", m_CaretBlinkRate);
    v("m_CaretWidth", m_CaretWidth);
    v("m_CaretColor", m_CaretColor);
    v("m_Text", m_Text);
    v("m_OnValueChanged", *m_OnValueChanged);
    v("m_OnEndEdit", *m_OnEndEdit);
    v("m_OnSubmit", *m_OnSubmit);
}

}  // namespace engine
