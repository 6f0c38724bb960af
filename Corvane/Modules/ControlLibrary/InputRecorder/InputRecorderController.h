#pragma once
// Records the touch stream the control manager delivers into a sequence file, reads sequence
// files back, lists and deletes them, and hands a loaded sequence to the playback controller.
//
// - Files live directly in the persistent data folder: "ControlSequence_" + id + ".csv", the id
//   being filter "_" name "_" yyMMdd-HHmmss (SequenceID). A second recording of one id in the
//   same second gets "-2", "-3"... after its stamp instead of overwriting the first.
// - A filter or name holding "/", "\", "..", a control character or a leading "~" is refused
//   (CheckPart says why; a filter may not hold "_" either, since the listing could never find it):
//   nothing is written and StartRecording answers false with a "[Input Recorder] " warning.
// - Registered with the control manager only while recording; it leaves it when destroyed.
// - Lines that do not read are skipped with a warning naming the file and the line.
// - Touches on the recorder panel's own buttons are not recorded: a notification of a finger
//   whose press landed on the interface is dropped while the UI's selected element lies inside
//   the panel (SetPanel).
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Corvane/Modules/ControlLibrary/IControllable.h"
#include "Corvane/Modules/ControlLibrary/InputRecorder/InputData.h"
#include "engine/platform/DataFolder.h"
#include "engine/scene/GameObject.h"

namespace Corvane {

class InputRecorderController : public IControllable {
public:
    static constexpr std::string_view NAME_PREFIX = "ControlSequence";
    static constexpr std::string_view FILE_EXTENSION = ".csv";
    static constexpr std::string_view SEQUENCE_FILTER_NONE = "global";
    static constexpr std::string_view SEQUENCE_NAME_NONE = "noname";

    // Game time in seconds, and the local wall clock as "yyMMdd-HHmmss"; tests replace both.
    std::function<float()> clock;
    std::function<std::string()> localStamp;

    explicit InputRecorderController(engine::DataFolder folder);
    ~InputRecorderController() override;
    InputRecorderController(const InputRecorderController&) = delete;
    InputRecorderController& operator=(const InputRecorderController&) = delete;

    // Empty when the filter (or name) may go into a file name, else why not.
    static std::string CheckPart(std::string_view part, bool isFilter);
    // filter "_" name "_" stamp with the defaults applied and spaces removed from the name; empty
    // (with a warning) when either part is refused. The stamp is made unique among the files.
    std::string SequenceID(std::string_view filter, std::string_view name) const;
    static std::string FileNameFromID(std::string_view id);

    bool StartRecording(const std::string& id);
    void StopRecording();
    bool IsRecording() const { return m_recordInProgress; }
    float LoadSequence(const std::string& id);
    float DeserializeSequence(const std::string& id);
    bool StartPlayback();
    void StopPlayback();
    // Deletes the file of the active sequence; false when there is none or it is refused.
    bool DeleteActiveSequence();
    std::vector<std::string> ListAllSequences(std::string_view filter) const;
    // The records of a sequence file's text (a byte-order mark is skipped); a line that does not
    // read is skipped with a warning naming `source` and the line.
    static std::deque<InputData> ReadSequenceText(std::string_view text, std::string_view source);
    // The panel whose own buttons are not recorded (nullptr: none).
    void SetPanel(engine::GameObject* panel) { m_panel = panel; }

    const std::deque<InputData>& RecordedSession() const { return m_recordedSession; }
    const std::string& ActiveSequenceID() const { return m_activeSequenceID; }

    void ResetInputs() override {}
    void NotifyInputPressed(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyInputMoved(int inputId, engine::Vector2 position, engine::Vector2 delta, float timeStamp) override;
    void NotifyInputHeld(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyInputReleased(int inputId, engine::Vector2 position, float timeStamp) override;
    void NotifyAttitudeChanged(engine::Quaternion, float) override {}

private:
    void Append(InputEvent event, int id, engine::Vector2 position, engine::Vector2 delta, bool onUI);
    bool SerializeSequence() const;
    // The finger's press landed on the interface and the selected element is the panel's.
    bool Discarded(int inputId) const;
    float Now() const;

    engine::DataFolder m_folder;
    std::deque<InputData> m_recordedSession;
    bool m_recordInProgress = false;
    float m_startTimestamp = 0.0f;
    std::string m_activeSequenceID;
    std::set<int> m_activeUIInputs;
    engine::Handle<engine::GameObject> m_panel;
};

}  // namespace Corvane
