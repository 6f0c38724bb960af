#pragma once
// A template screen: a canvas shown and hidden through sequences that run over frames.
//
// Show enables the canvas, tells the screen's components (OnShow, when m_BroadcastMessages),
// then runs _Show; Hide runs _Hide, disables the canvas, then tells them (OnHide). While a
// sequence runs, input is locked under the canvas object's name (m_LockInputsDuringSequence),
// and Show or Hide calls on this canvas are dropped: even a sequence whose _Show ends at once
// lasts into the next frame, so a Hide in the frame of a Show leaves the screen shown. Canvases
// whose objects share a name share that lock (content names them apart).
//
// The sequences are hosted by the interface manager, so they go on while a screen's own
// object is switched; without one the canvas hosts them itself.
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"
#include "engine/ui/Canvas.h"

namespace engine {
class FieldVisitor;
}

namespace Corvane::Templates::Core {

class BaseCanvas : public engine::Component {
public:
    bool m_LockInputsDuringSequence = true;
    bool m_BroadcastMessages = false;

    void Awake() override { Initialize(); }
    void VisitFields(engine::FieldVisitor& v);

    // Once: the object is made active and the canvas switched off, so the screen starts hidden
    // with its handlers and routines live.
    void Initialize();
    void Show();
    void Hide();

    bool _Shown();
    bool SequenceInProgress() const { return m_sequenceInProgress; }
    engine::Canvas* _Canvas();

protected:
    // The screen's own animation, in the middle of the sequences; the base ends at once.
    virtual engine::Routine _Show() { co_return; }
    virtual engine::Routine _Hide() { co_return; }

private:
    engine::Routine ShowSequence();
    engine::Routine HideSequence();
    void RunSequence(engine::Routine sequence);
    void Lock();
    void Unlock();
    void SetCanvasEnabled(bool enabled);

    bool m_sequenceInProgress = false;
    bool m_initialized = false;
    std::string m_lockName;
    engine::Handle<engine::Canvas> m_Canvas;
};

}  // namespace Corvane::Templates::Core
