/*
 * Plays the player's part for native dialogs. Each ShowDialog form passes its texts to Answer,
 * which logs and records the dialog and picks a button, and then runs the matching callback before
 * returning. The record, the button to press and the rate-dialog count are function statics shared
 * by all Dialogs objects, so a test's change lasts until it is undone or ResetRecords runs.
 */
#include "Corvane/Modules/MobileToolkit/Native/Standalone/Dialogs.h"

#include "engine/core/Journal.h"
#include "engine/core/Log.h"

namespace Corvane::Standalone {

// Returned by reference, so callers can read and clear the one shared list.
std::vector<Dialogs::Shown>& Dialogs::ShownDialogs() {
    static std::vector<Shown> shown;
    return shown;
}

int& Dialogs::AnsweredButton() {
    static int button = 0;
    return button;
}

int& Dialogs::RateDialogsAsked() {
    static int count = 0;
    return count;
}

void Dialogs::ResetRecords() {
    ShownDialogs().clear();
    AnsweredButton() = 0;
    RateDialogsAsked() = 0;
}

int Dialogs::Answer(std::string title, std::string message, std::vector<std::string> buttons) {
    const int wanted = AnsweredButton();
    // With two buttons a wanted 1 gives 1, while 2 or -1 gives 0. The list must hold at least one
    // button, as every ShowDialog form ensures.
    const int answer = wanted >= 0 && wanted < static_cast<int>(buttons.size()) ? wanted : 0;
    std::string line = "[Native] dialog \"" + title + "\": " + message;
    for (const std::string& button : buttons) line += " [" + button + "]";
    // The answered text is read here because the next statement moves the buttons into the record.
    engine::Log::Info(line + " -> " + buttons[static_cast<std::size_t>(answer)]);
    // The dialog is recorded before its callback runs, so a dialog opened from inside that
    // callback is recorded after this one.
    engine::Journal(ShownDialogs(), Shown{std::move(title), std::move(message), std::move(buttons)});
    return answer;
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0) {
    Answer(std::move(title), std::move(message), {std::move(button0Text)});
    // With one button the answer can only be 0, so the result is not needed. The test matters
    // because calling an empty std::function throws.
    if (callback0) callback0();
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                         std::string button1Text, DialogAction callback1) {
    const int answer = Answer(std::move(title), std::move(message), {std::move(button0Text), std::move(button1Text)});
    // Two buttons limit the answer to 0 or 1, so anything but 0 means callback1.
    const DialogAction& pressed = answer == 0 ? callback0 : callback1;
    if (pressed) pressed();
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                         DialogIndexCallback callback) {
    const int answer = Answer(std::move(title), std::move(message), {std::move(button0Text), std::move(button1Text)});
    if (callback) callback(answer);
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, DialogAction callback0,
                         std::string button1Text, DialogAction callback1, std::string button2Text,
                         DialogAction callback2) {
    const int answer = Answer(std::move(title), std::move(message),
                              {std::move(button0Text), std::move(button1Text), std::move(button2Text)});
    // A wanted button of 2 runs callback2; a wanted 3 is out of range, comes back from Answer as 0
    // and runs callback0.
    const DialogAction& pressed = answer == 0 ? callback0 : answer == 1 ? callback1 : callback2;
    if (pressed) pressed();
}

void Dialogs::ShowDialog(std::string title, std::string message, std::string button0Text, std::string button1Text,
                         std::string button2Text, DialogIndexCallback callback) {
    const int answer = Answer(std::move(title), std::move(message),
                              {std::move(button0Text), std::move(button1Text), std::move(button2Text)});
    if (callback) callback(answer);
}

// Loaders are not added to ShownDialogs(), and no state links showing to hiding.
void Dialogs::ShowLoaderDialog(std::string title, std::string message) {
    engine::Log::Info("[Native] loader \"" + title + "\": " + message);
}

void Dialogs::HideLoaderDialog() { engine::Log::Info("[Native] loader hidden"); }

void Dialogs::ShowRateDialog() {
    ++RateDialogsAsked();
    engine::Log::Info("[Native] rate dialog");
}

}  // namespace Corvane::Standalone
