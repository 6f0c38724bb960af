/*
 * Shows native dialogs through the plug-in and routes the later answer to the recorded callback.
 * Each ShowDialog sends its texts to Java and then records either one callback per button or a
 * single callback that receives the index. DialogCallback parses the answer and calls the match.
 * Only one set of callbacks is kept, so an answer is always matched against the dialog recorded
 * last.
 */
#include "Corvane/Modules/MobileToolkit/Native/Android/Dialogs.h"

#include <charconv>

#include "Corvane/Modules/Core/Debug.h"
#include "Corvane/Modules/MobileToolkit/Settings/BuildSettings.h"

namespace Corvane::Android {

// Clears the index callback because DialogCallback tests it first; left in place, it would take
// the answers meant for these buttons.
void Dialogs::KeepButtons(DialogAction callback0, DialogAction callback1, DialogAction callback2) {
    m_dialogResultCallback0 = std::move(callback0);
    m_dialogResultCallback1 = std::move(callback1);
    m_dialogResultCallback2 = std::move(callback2);
    m_dialogResultCallback = nullptr;
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0) {
    m_Object.Call("DisplayOneButtonDialog", title, message, button0Text);
    // The null entries drop the second and third callbacks of an earlier dialog, so they cannot
    // fire for this one.
    KeepButtons(std::move(callback0), nullptr, nullptr);
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                         std::string button1Text, DialogAction callback1) {
    m_Object.Call("DisplayTwoButtonDialog", title, message, button0Text, button1Text);
    KeepButtons(std::move(callback0), std::move(callback1), nullptr);
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                         DialogIndexCallback callback) {
    m_Object.Call("DisplayTwoButtonDialog", title, message, button0Text, button1Text);
    // While this is set, DialogCallback does not reach the per-button callbacks of an earlier
    // dialog, so they need no clearing here.
    m_dialogResultCallback = std::move(callback);
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                         std::string button1Text, DialogAction callback1, std::string button2Text,
                         DialogAction callback2) {
    m_Object.Call("DisplayThreeButtonDialog", title, message, button0Text, button1Text, button2Text);
    KeepButtons(std::move(callback0), std::move(callback1), std::move(callback2));
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                         std::string button2Text, DialogIndexCallback callback) {
    m_Object.Call("DisplayThreeButtonDialog", title, message, button0Text, button1Text, button2Text);
    m_dialogResultCallback = std::move(callback);
}

// Records no callback, so those of the dialog before it stay in place.
void Dialogs::ShowLoaderDialog(std::string title, std::string message) {
    m_Object.Call("DisplayLoaderDialog", title, message);
}

void Dialogs::HideLoaderDialog() { m_Object.Call("HideLoaderDialog"); }

void Dialogs::ShowRateDialog() {
    if (BuildSettings::IsPlaytest()) return;
    m_Object.Call("DisplayRateDialog");
}

void Dialogs::DialogCallback(const std::string& text) {
    int index = -1;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, index);
    // The whole text must be one number from 0 to 2. "2" passes; "3" and "-1" are out of range,
    // "1x" leaves a character unread, " 1" fails because from_chars skips no blanks, and a number
    // too large for int sets the error.
    if (text.empty() || error != std::errc() || last != end || index < 0 || index > 2) {
        Debug::LogWarning("[Dialogs] Ignoring a dialog answer that is no button index: \"" + text + "\"");
        return;
    }
    // Copies: a callback may show the next dialog, which replaces the recorded ones.
    if (m_dialogResultCallback) {
        const DialogIndexCallback callback = m_dialogResultCallback;
        callback(index);
        return;
    }
    const DialogAction pressed = index == 0   ? m_dialogResultCallback0
                                 : index == 1 ? m_dialogResultCallback1
                                              : m_dialogResultCallback2;
    // A button may have no callback; its answer is then dropped without a warning.
    if (pressed) pressed();
}

}  // namespace Corvane::Android
