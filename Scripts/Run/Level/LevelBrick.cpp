/*
 * Varies a track piece by editing the parts listed in m_TransformsToFlip, and tells where the
 * following piece starts. Flip decides whether anything changes, then runs the flagged Set methods
 * one after another, each working on what the previous one left. They share one generator, so the
 * number and order of draws decide what a seed yields. SetScaleReset and GetEndBrickPosition stand
 * apart from Flip and draw nothing.
 */
#include "Scripts/Run/Level/LevelBrick.h"

#include <optional>

#include "Corvane/Modules/SeededRandom/Random.h"
#include "Corvane/Modules/SeededRandom/SeededRandomExtensions.h"
#include "engine/scene/Transform.h"

namespace Run {

using engine::GameObject;
using engine::Handle;
using engine::Quaternion;
using engine::Vector3;

void LevelBrick::Flip(Corvane::LehmerRandom* random) {
    std::optional<Corvane::LehmerRandom> fresh;  // clock-seeded, only without a generator
    Corvane::LehmerRandom* r = random;
    if (r) {
        // The gate uses up one draw whatever the outcome: 0.3 leaves the piece as it is, 0.7 goes
        // on to the variations.
        if (r->Range(0.0f, 1.0f) < 0.5f) return;
    } else {
        r = &fresh.emplace();
    }
    if (m_UseRotate) SetRotate();
    if (m_UseNegativeScale) SetNegativeScale();
    if (m_UseInverse) SetInverse(*r);
    if (m_UseInverseX) SetInverseX(*r);
    if (m_UseEnable) SetEnable(*r);
}

void LevelBrick::SetRotate() {
    for (const auto& part : m_TransformsToFlip) {
        if (GameObject* go = part.Get()) {
            engine::Transform* t = go->transform();
            Vector3 e = t->localEulerAngles();
            e.y += 180.0f;
            t->SetLocalEulerAngles(e);
        }
    }
}

void LevelBrick::SetNegativeScale() {
    for (const auto& part : m_TransformsToFlip) {
        if (GameObject* go = part.Get()) {
            engine::Transform* t = go->transform();
            Vector3 s = t->localScale();
            // Negating the current value makes this a toggle: a second call restores the first
            // scale.
            s.x = -s.x;
            t->SetLocalScale(s);
        }
    }
}

void LevelBrick::SetInverse(Corvane::LehmerRandom& random) {
    std::vector<Handle<GameObject>> shuffled = m_TransformsToFlip;
    Corvane::SeededRandomExtensions::Shuffle(shuffled, &random);
    // Every pose is read before one is written, or a later part would pick up a place already
    // overwritten. With parts A, B, C shuffled to C, A, B, A goes to C's place, B to A's and C to
    // B's.
    std::vector<Vector3> positions;
    std::vector<Quaternion> rotations;
    for (const auto& part : shuffled) {
        GameObject* go = part.Get();
        // An empty handle still adds an entry, which keeps positions[i] and rotations[i] matched
        // to slot i.
        positions.push_back(go ? go->transform()->position() : Vector3::zero);
        rotations.push_back(go ? go->transform()->rotation() : Quaternion::identity);
    }
    for (std::size_t i = 0; i < m_TransformsToFlip.size(); ++i)
        if (GameObject* go = m_TransformsToFlip[i].Get())
            go->transform()->SetPositionAndRotation(positions[i], rotations[i]);
}

void LevelBrick::SetInverseX(Corvane::LehmerRandom& random) {
    std::vector<Handle<GameObject>> shuffled = m_TransformsToFlip;
    Corvane::SeededRandomExtensions::Shuffle(shuffled, &random);
    std::vector<Vector3> positions;
    for (const auto& part : shuffled) {
        GameObject* go = part.Get();
        positions.push_back(go ? go->transform()->position() : Vector3::zero);
    }
    for (std::size_t i = 0; i < m_TransformsToFlip.size(); ++i) {
        if (GameObject* go = m_TransformsToFlip[i].Get()) {
            Vector3 p = go->transform()->position();
            // Only x is exchanged; y, z and rotation stay the part's own.
            p.x = positions[i].x;
            go->transform()->SetPosition(p);
        }
    }
}

void LevelBrick::SetEnable(Corvane::LehmerRandom& random) {
    const int count = static_cast<int>(m_TransformsToFlip.size());
    const int k = random.Range(0, count);  // drawn even for an empty list, so later draws keep their place
    if (count == 0) return;
    // The clamp keeps the index inside the list should the draw equal count. Other parts are not
    // switched off.
    if (GameObject* go = m_TransformsToFlip[static_cast<std::size_t>(k >= count ? count - 1 : k)].Get())
        go->SetActive(true);
}

void LevelBrick::SetScaleReset() {
    // Depends on the flags alone, so it also runs for a piece that Flip's gate left unchanged.
    if (!AnyVariation()) return;
    for (const auto& entry : m_ScaleResetArray) {
        ScaleReset* reset = entry.Get();
        if (reset && reset->enabled() && reset->gameObject()->activeInHierarchy()) reset->SetScale();
    }
}

Vector3 LevelBrick::GetEndBrickPosition() const {
    const engine::Transform* t = transform();
    // Built from the axes without the piece's scale, so the piece must already have its rotation
    // when this is called.
    return t->right() * m_EndBrickPosition.x + t->up() * m_EndBrickPosition.y + t->forward() * m_EndBrickPosition.z;
}

}  // namespace Run
