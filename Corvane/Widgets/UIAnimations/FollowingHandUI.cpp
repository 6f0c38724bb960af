/*
 * Turns the control manager's input notifications into fades and moves of the hand. A press fades
 * the image in and places the hand, moves and holds only reposition it, and a release fades it out
 * and then disables the image. Position is written to m_HandParentTransform, while scale and alpha
 * are tweened on the image, so following the finger does not interrupt a fade. m_listening mirrors
 * the registration with the manager.
 */
#include "Corvane/Widgets/UIAnimations/FollowingHandUI.h"

#include <algorithm>

#include "Corvane/Modules/ControlLibrary/ControlManager.h"
#include "engine/assets/FieldVisitor.h"
#include "engine/assets/MathFields.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UITweens.h"

namespace Corvane {

void FollowingHandUI::VisitFields(engine::FieldVisitor& v) {
    v("m_AutoActive", m_AutoActive);
    v("m_CanBeUsedOnUI", m_CanBeUsedOnUI);
    v("m_FreezeXPosition", m_FreezeXPosition);
    v("m_FreezeYPosition", m_FreezeYPosition);
    v("m_SelfUpdate", m_SelfUpdate);
    v("m_SizeFadeInDuration", m_SizeFadeInDuration);
    v("m_SizeFadeInEasing", m_SizeFadeInEasing);
    v("m_SizeFadeOutDuration", m_SizeFadeOutDuration);
    v("m_SizeFadeOutEasing", m_SizeFadeOutEasing);
    v("m_AlphaFadeInDuration", m_AlphaFadeInDuration);
    v("m_AlphaFadeOutDuration", m_AlphaFadeOutDuration);
    v("m_HandParentTransform", m_HandParentTransform);
    v("m_HandImage", m_HandImage);
    v("m_FixedXPosition", m_FixedXPosition);
    v("m_FixedYPosition", m_FixedYPosition);
}

void FollowingHandUI::Start() {
    if (m_AutoActive) AddControllable();
}

void FollowingHandUI::Update() {
    if (m_SelfUpdate) ControlManager::Instance().ManualUpdate();
}

// Unregisters before the object goes, so the manager is not left holding a destroyed listener.
void FollowingHandUI::OnDestroy() { RemoveControllable(); }

void FollowingHandUI::AddControllable() {
    // Makes repeated calls harmless: the hand is registered at most once, even when both Start and
    // ActiveFollowingHand ask for it.
    if (m_listening) return;
    ControlManager::Instance().AddControllable(*this);
    m_listening = true;
}

void FollowingHandUI::RemoveControllable() {
    if (!m_listening) return;
    ControlManager::Instance().RemoveControllable(*this);
    m_listening = false;
}

void FollowingHandUI::ActiveFollowingHand(bool active) {
    FollowingHandUI* hand = Instance();
    if (!hand) return;
    if (active)
        hand->AddControllable();
    else
        hand->RemoveControllable();
}

void FollowingHandUI::KillFades() {
    if (engine::Image* image = m_HandImage.Get()) {
        // The alpha fade targets the image and the size fade its transform, so both need a kill.
        engine::Tweens::Kill(image);
        engine::Tweens::Kill(image->transform());
    }
}

void FollowingHandUI::FadeIn(engine::Vector2 position) {
    KillFades();
    // A release shortly before this press may have left a Disable waiting. With 0.2 s fades, a
    // press 0.1 s after the release would otherwise lose its hand 0.1 s later.
    CancelInvoke(kDisableCall);
    Enable();
    // A frozen axis keeps the coordinate of the press for the whole drag, replacing the value set
    // in content. Move reads it, so FadeIn has to come first.
    if (m_FreezeXPosition) m_FixedXPosition = position.x;
    if (m_FreezeYPosition) m_FixedYPosition = position.y;
    engine::Image* image = m_HandImage.Get();
    if (!image) return;
    image->transform()->SetLocalScale(engine::Vector3::zero);
    engine::Tweens::Scale(image->transform(), 1.0f, m_SizeFadeInDuration).SetEase(m_SizeFadeInEasing);
    engine::Color c = image->color();
    c.a = 0.0f;
    image->SetColor(c);
    engine::Tweens::Fade(image, 1.0f, m_AlphaFadeInDuration);
}

void FollowingHandUI::FadeOut() {
    KillFades();
    if (engine::Image* image = m_HandImage.Get()) {
        engine::Tweens::Scale(image->transform(), 0.0f, m_SizeFadeOutDuration).SetEase(m_SizeFadeOutEasing);
        engine::Tweens::Fade(image, 0.0f, m_AlphaFadeOutDuration);
    }
    // Waits for the longer of the two fades: 0.2 s for size and 0.5 s for alpha disable the image
    // after 0.5 s, so neither is cut short.
    InvokeCallback(
        kDisableCall, [this] { Disable(); }, std::max(m_SizeFadeOutDuration, m_AlphaFadeOutDuration));
}

void FollowingHandUI::Enable() {
    if (engine::Image* image = m_HandImage.Get()) image->SetEnabled(true);
}

void FollowingHandUI::Disable() {
    if (engine::Image* image = m_HandImage.Get()) image->SetEnabled(false);
}

void FollowingHandUI::Move(engine::Vector2 position) {
    const float x = m_FreezeXPosition ? m_FixedXPosition : position.x;
    const float y = m_FreezeYPosition ? m_FixedYPosition : position.y;
    if (engine::Transform* parent = m_HandParentTransform.Get()) parent->SetPosition(engine::Vector3(x, y, 0.0f));
}

void FollowingHandUI::NotifyInputPressed(int, engine::Vector2 position, float) {
    if (!ControlManager::IsPointerOverUIObject(position) || m_CanBeUsedOnUI) {
        FadeIn(position);
        Move(position);
    }
}

// The input id is ignored, so with several fingers down the hand goes to whichever reported last.
void FollowingHandUI::NotifyInputMoved(int, engine::Vector2 position, engine::Vector2, float) { Move(position); }
void FollowingHandUI::NotifyInputHeld(int, engine::Vector2 position, float) { Move(position); }
void FollowingHandUI::NotifyInputReleased(int, engine::Vector2, float) { FadeOut(); }

}  // namespace Corvane
