/*
 * Drives a screen between hidden and shown. Show and Hide only check the state, claim the canvas
 * through m_sequenceInProgress and start a routine; the routine does the work and gives the claim
 * back at its end. The canvas's enabled flag is itself the record of being shown, so no second
 * flag can disagree with it.
 */
#include "Corvane/Templates/Core/BaseCanvas.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "Corvane/Templates/Core/BaseInterfaceManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/scene/GameObject.h"

namespace Corvane::Templates::Core {

void BaseCanvas::VisitFields(engine::FieldVisitor& v) {
    v("m_LockInputsDuringSequence", m_LockInputsDuringSequence);
    v("m_BroadcastMessages", m_BroadcastMessages);
}

engine::Canvas* BaseCanvas::_Canvas() {
    // Looked up on first use and again for as long as none is found. Without a canvas the screen
    // counts as hidden, so Hide does nothing.
    if (!m_Canvas) m_Canvas = GetComponent<engine::Canvas>();
    return m_Canvas.Get();
}

bool BaseCanvas::_Shown() {
    engine::Canvas* canvas = _Canvas();
    return canvas && canvas->enabled();
}

void BaseCanvas::SetCanvasEnabled(bool enabled) {
    if (engine::Canvas* canvas = _Canvas()) canvas->SetEnabled(enabled);
}

void BaseCanvas::Initialize() {
    if (m_initialized) return;
    // If activation runs Awake, and so this method, before the flag is set, both passes end alike:
    // canvas off, flag set.
    if (!gameObject()->activeSelf()) gameObject()->SetActive(true);
    SetCanvasEnabled(false);
    m_initialized = true;
}

void BaseCanvas::Show() {
    if (_Shown() || m_sequenceInProgress) return;
    // Claimed here and not in the routine, so a second call is dropped even before the routine has
    // run.
    m_sequenceInProgress = true;
    RunSequence(ShowSequence());
}

void BaseCanvas::Hide() {
    if (!_Shown() || m_sequenceInProgress) return;
    m_sequenceInProgress = true;
    RunSequence(HideSequence());
}

void BaseCanvas::RunSequence(engine::Routine sequence) {
    engine::Component* host = BaseInterfaceManager::Instance();
    // A routine needs an active host, so an inactive manager is passed over as well as a missing
    // one.
    if (!host || !host->gameObject()->activeInHierarchy()) host = this;
    host->StartCoroutine(std::move(sequence));
}

void BaseCanvas::Lock() {
    if (!m_LockInputsDuringSequence) return;
    // The name when the sequence began: a renamed screen still releases its own lock.
    m_lockName = gameObject()->name();
    ControlManager::Instance().AddLock(m_lockName);
}

void BaseCanvas::Unlock() {
    if (m_LockInputsDuringSequence) ControlManager::Instance().ReleaseLock(m_lockName);
}

engine::Routine BaseCanvas::ShowSequence() {
    const engine::Handle<BaseCanvas> self(this);
    Lock();
    SetCanvasEnabled(true);
    if (m_BroadcastMessages) BroadcastMessage("OnShow", {}, engine::SendMessageOptions::DontRequireReceiver);
    co_await _Show();
    // The host may outlive this canvas, so the canvas can be destroyed during the wait. Members
    // may be touched only after this check.
    if (!self) co_return;
    m_sequenceInProgress = false;
    Unlock();
}

engine::Routine BaseCanvas::HideSequence() {
    const engine::Handle<BaseCanvas> self(this);
    Lock();
    // The canvas stays enabled until the animation ends; switching it off first would make the
    // animation invisible.
    co_await _Hide();
    if (!self) co_return;
    SetCanvasEnabled(false);
    if (m_BroadcastMessages) BroadcastMessage("OnHide", {}, engine::SendMessageOptions::DontRequireReceiver);
    // Cleared after the broadcast, so an OnHide handler that calls Show is ignored.
    m_sequenceInProgress = false;
    Unlock();
}

}  // namespace Corvane::Templates::Core
