/*
 * Takes the runway from layout to payout, working on the generator's tile list. Start lays the
 * tiles out, and MultiplierPartReached later finds the landed tile and stores its index and value
 * before choosing between chest and win. The next chest is not stored but derived from the saved
 * lastOpenChest, so each chest counted as opened moves it on by one repetition. The landing
 * results stay in the fields for other readers, such as the win panel.
 */
#include "Scripts/Run/Runway/MultiplierManager.h"

#include <algorithm>
#include <cstdint>

#include "Scripts/Game/Frame/GameManager.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/IntegerOps.h"

namespace Run {

void MultiplierManager::VisitFields(engine::FieldVisitor& v) {
    v("m_HelicopterTarget", m_HelicopterTarget);
    v("m_MinPosition", m_MinPosition);
    v("m_MultiplierPartGenerator", m_MultiplierPartGenerator);
    v("m_MultiplierReached", m_MultiplierReached);
    v("m_MultiplierPartsIndex", m_MultiplierPartsIndex);
    v("m_MultiplierReachedIndex", m_MultiplierReachedIndex);
}

void MultiplierManager::Start() {
    MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get();
    if (!generator) return;
    const engine::Transform* origin = m_MinPosition.Get();
    // Without m_MinPosition the runway starts at the manager's own position.
    generator->Initialization(origin ? origin->position() : transform()->position());
}

void MultiplierManager::OnDestroy() {
    // The scene may be torn down in any order: the generator, the landed tile or the pool can
    // already be gone; each is reached through a handle and skipped when missing.
    if (MultiplierPart* landed = LandedPart()) landed->CloseChest();
    if (MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get(); generator && PoolManager::Instance())
        generator->Clear();
}

MultiplierPart* MultiplierManager::LandedPart() const { return m_LandedPart.Get(); }

void MultiplierManager::StartAction() {
    if (MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get()) generator->StartGenerator();
}

// With first chest 3, repetition 5 and 2 chests opened, this gives 3 + 10 - 1 = 12, the 0-based
// index of tile 13. It must agree with MultiplierPart::HasChest, which puts chests on tiles 3, 8,
// 13 and so on.
int MultiplierManager::GetNextChestMultiplierIndex() const {
    const MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get();
    const Data* data = SavedRecord();
    const std::int64_t opened = data ? data->lastOpenChest : 0;
    const std::int64_t first = generator ? generator->FirstChest() : 3;
    const std::int64_t repetition = generator ? generator->ChestRepetition() : 5;
    // Wide, then kept in range: no counter or content value makes the index wrap.
    return static_cast<int>(std::clamp<std::int64_t>(first + repetition * opened - 1, INT32_MIN, INT32_MAX));
}

bool MultiplierManager::MultiplierIndexHasCurrency(int index) const {
    const MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get();
    // A repetition of zero or less means no coin tiles, and returning here also keeps the modulo
    // below from dividing by zero.
    if (!generator || generator->CurrencyRepetition() <= 0) return false;
    // Converts the 0-based index to a distance from the first coin tile: with first 2 and
    // repetition 3, indices 1, 4 and 7 have coins.
    const int n = index + 1 - generator->FirstCurrency();
    return n >= 0 && n % generator->CurrencyRepetition() == 0;
}

// The index is a place in the list of live tiles, not a runway index; after recycling, place 0
// holds a later tile. The tile's own z is taken as its near edge.
std::tuple<MultiplierPart*, float, float> MultiplierManager::GetMultiplierPartAndPositionWithIndex(int index) const {
    const MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get();
    if (!generator || index < 0 || static_cast<std::size_t>(index) >= generator->MultiplierParts().size())
        return {nullptr, 0.0f, 0.0f};
    MultiplierPart* part = generator->MultiplierParts()[static_cast<std::size_t>(index)].Get();
    if (!part) return {nullptr, 0.0f, 0.0f};
    const float start = part->transform()->position().z;
    return {part, start, start + MultiplierPartGenerator::SizeZ()};
}

void MultiplierManager::ComputeMultiplierReached() {
    MultiplierPartGenerator* generator = m_MultiplierPartGenerator.Get();
    if (!generator || generator->MultiplierParts().empty()) return;
    const engine::Transform* target = m_HelicopterTarget.Get();
    const float x = target ? target->position().z : 0.0f;
    MultiplierPart* reached = nullptr;
    const int count = static_cast<int>(generator->MultiplierParts().size());
    for (int i = 0; i < count; ++i) {
        auto [part, start, end] = GetMultiplierPartAndPositionWithIndex(i);
        // The near edge is excluded and the far edge included, so a point on a shared border
        // belongs to one tile only: with tiles at 0 and 2, z = 2 lands on the first.
        if (part && x > start && x <= end) {
            reached = part;
            m_MultiplierPartsIndex = i;
            m_MultiplierReachedIndex = part->MultiplierIndex();
            break;
        }
    }
    // Outside every tile: the first tile stands in, and the indices keep their values.
    if (!reached) reached = std::get<0>(GetMultiplierPartAndPositionWithIndex(0));
    if (!reached) return;
    // Remembered so that OpenChest and OnDestroy reach this tile without searching again.
    m_LandedPart = reached;
    reached->PartReached();
    m_MultiplierReached = reached->MultiplierValue();
    generator->StopGenerator();
}

// The landing must be computed first, because the chest test reads the index it stores. The win is
// called here only for a landing off the next chest's tile; the chest route brings its own.
void MultiplierManager::MultiplierPartReached() {
    ComputeMultiplierReached();
    if (GetNextChestMultiplierIndex() == m_MultiplierReachedIndex)
        OpenChest();
    else if (GameManager* game = GameManager::Instance())
        game->Win();
}

void MultiplierManager::OpenChest() {
    MultiplierPart* landed = LandedPart();
    // A tile with its chest: the chest pays, counts itself opened and wins once it has opened.
    if (landed && landed->HasChestComponent()) {
        landed->OpenChest();
        // Leaving here keeps the chest from being counted, and the level from being won, a second
        // time.
        return;
    }
    if (landed) landed->OpenChest();
    // The saturating add holds the counter at its maximum instead of wrapping. It is counted
    // before Win, so whatever Win triggers already sees the new number.
    if (Data* data = SavedRecord()) data->lastOpenChest = engine::saturating::Add(data->lastOpenChest, 1);
    if (GameManager* game = GameManager::Instance()) game->Win();
}

}  // namespace Run
