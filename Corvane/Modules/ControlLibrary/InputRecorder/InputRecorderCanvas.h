#pragma once
// The recorder panel: a hidden canvas opened by tapping the four corners of the screen (any
// order, repeats allowed, each tap within 1.5 s of the previous one). It records the touch stream
// under a typed name, lists the recordings of the active filter, plays one back and deletes it.
//
// - The panel is a receiver of the control manager for the corner gesture; it registers when it
//   wakes, so a scene places it after whatever makes its own receiver exclusive. It leaves the
//   manager and the playback events when destroyed.
// - A typed name (spaces removed) or filter that may not go into a file name is refused: the
//   sequence text says why and nothing is recorded.
// - While recording or playing only the stop button shows; with auto-hide on, the panel hides
//   meanwhile and comes back when a playback ends.
// - The clock fill grows with the playback over its parent's width (0 for an empty sequence).
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputRecorderController.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Corvane {

class InputRecorderCanvas : public engine::Component, public IControllable {
public:
    enum class KonamiCode { BL = 0, BR = 1, TL = 2, TR = 3 };

    static constexpr std::string_view SEQUENCE_FILTER_NONE = InputRecorderController::SEQUENCE_FILTER_NONE;
    static constexpr std::string_view SEQUENCE_NAME_NONE = InputRecorderController::SEQUENCE_NAME_NONE;
    static constexpr std::string_view RESOURCE_NAME = "InputRecorderCanvas";
    // Longest pause between two corner taps of one gesture, in seconds.
    static constexpr float KONAMI_CODE_DELAY = 1.5f;

    engine::Handle<engine::Button> m_CloseButton;
    engine::Handle<engine::Button> m_StartRecordingButton;
    engine::Handle<engine::Button> m_StartPlaybackButton;
    engine::Handle<engine::Button> m_DeleteControlSequenceButton;
    engine::Handle<engine::Button> m_NextSequenceButton;
    engine::Handle<engine::Button> m_PreviousSequenceButton;
    engine::Handle<engine::Button> m_StopButton;
    engine::Handle<engine::Text> m_ActiveSequenceText;
    engine::Handle<engine::Text> m_CurrentTimeText;
    engine::Handle<engine::Text> m_ActiveSequenceDurationText;
    engine::Handle<engine::Text> m_ActiveFilterText;
    engine::Handle<engine::RectTransform> m_ClockFill;
    engine::Handle<engine::Toggle> m_AutoHideToggle;
    engine::Handle<engine::GameObject> m_RecordNamePicker;
    engine::Handle<engine::InputField> m_InputFieldIdValue;
    engine::Handle<engine::Button> m_RecordGOButton;
    engine::Handle<engine::Button> m_RecordCancelButton;

    static InputRecorderCanvas* Instance() { return s_Instance; }
    // Activates the panel's object and shows it, or makes the panel from the resource
    // "InputRecorderCanvas" when there is none.
    static void ShowCanvas();
    static const std::string& SequenceFilter() { return s_SequenceFilter; }
    // Refreshes the panel's list when there is a panel.
    static void SetSequenceFilter(std::string filter);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    void ShowRecordingPanel();
    void HideRecordingPanel();
    bool IsShown() const;

    // The buttons' work, callable directly.
    void OnStartRecordingClicked();
    void OnRecordGOClicked();
    void OnRecordCancelClicked();
    void StartRecording(std::string_view typedName);
    void StopRecording();
    void StartPlayback();
    void StopPlayback();
    void OnStopClicked();
    void DeleteActiveSequence();
    void NextSequence();
    void PreviousSequence();
    void RefreshList();

    bool RecordInProgress() const { return m_recordInProgress; }
    bool PlaybackInProgress() const { return m_playbackInProgress; }
    const std::vector<std::string>& AllSequences() const { return m_allSequences; }
    int ActiveSequenceIndex() const { return m_activeSequenceID; }
    float CurrentSequenceDuration() const { return m_currentSequenceDuration; }
    InputRecorderController& Recorder() { return *m_controllableRecorder; }

    void ResetInputs() override {}
    void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyInputMoved(int, engine::Vector2, engine::Vector2, float) override {}
    void NotifyInputHeld(int, engine::Vector2, float) override {}
    void NotifyInputReleased(int, engine::Vector2, float) override {}
    void NotifyAttitudeChanged(engine::Quaternion, float) override {}

    void VisitFields(engine::FieldVisitor& v) {
        v("m_CloseButton", m_CloseButton);
        v("m_StartRecordingButton", m_StartRecordingButton);
        v("m_StartPlaybackButton", m_StartPlaybackButton);
        v("m_DeleteControlSequenceButton", m_DeleteControlSequenceButton);
        v("m_NextSequenceButton", m_NextSequenceButton);
        v("m_PreviousSequenceButton", m_PreviousSequenceButton);
        v("m_StopButton", m_StopButton);
        v("m_ActiveSequenceText", m_ActiveSequenceText);
        v("m_CurrentTimeText", m_CurrentTimeText);
        v("m_ActiveSequenceDurationText", m_ActiveSequenceDurationText);
        v("m_ActiveFilterText", m_ActiveFilterText);
        v("m_ClockFill", m_ClockFill);
        v("m_AutoHideToggle", m_AutoHideToggle);
        v("m_RecordNamePicker", m_RecordNamePicker);
        v("m_InputFieldIdValue", m_InputFieldIdValue);
        v("m_RecordGOButton", m_RecordGOButton);
        v("m_RecordCancelButton", m_RecordCancelButton);
    }

private:
    void RefreshActiveSequence();
    void SetButtonsInProgress(bool inProgress);
    void OnPlaybackUpdate(float elapsed);
    void OnPlaybackEnd();
    void SetClockFill(float fraction);
    bool AutoHide() const;
    static void SetText(const engine::Handle<engine::Text>& text, const std::string& value);

    static inline InputRecorderCanvas* s_Instance = nullptr;
    static inline std::string s_SequenceFilter;

    std::unique_ptr<InputRecorderController> m_controllableRecorder;
    bool m_recordInProgress = false;
    bool m_playbackInProgress = false;
    std::vector<std::string> m_allSequences;
    int m_activeSequenceID = -1;
    float m_currentSequenceDuration = 0.0f;
    float m_startRecordingTimestamp = 0.0f;
    engine::Handle<engine::Canvas> m_Canvas;
    float m_lastKonamiCodeTimestamp = 0.0f;
    bool m_KonamiCode[4] = {false, false, false, false};
    engine::Subscription m_playbackUpdateSubscription;
    engine::Subscription m_playbackEndSubscription;
};

}  // namespace Corvane
