/*
 * Lays tiles end to end and shifts that window forward as the runner advances. AddMultiplierPart
 * places a pooled tile at m_ScaleAdded and raises the running count; ManageMultiplierPart then
 * dresses it from that count and advances the offset, so the two must be called as a pair. The
 * count keeps rising while tiles are recycled, so values, chests and coins continue along the
 * runway. The front of the list is the oldest tile, the one returned to the pool next.
 */
#include "Scripts/Run/Runway/MultiplierPartGenerator.h"

#include <cmath>

#include "Corvane/Modules/Core/Debug.h"
#include "Scripts/Run/Character/CharacterModel.h"
#include "Scripts/Run/Level/Library.h"
#include "Scripts/Run/Runway/PoolManager.h"
#include "engine/compat/IntegerOps.h"
#include "engine/scene/GameObject.h"

namespace Run {

void MultiplierPartGenerator::VisitFields(engine::FieldVisitor& v) {
    v("m_Water", m_Water);
    v("m_FirstMultiplierMaterial", m_FirstMultiplierMaterial);
    v("m_MultiplierMaterials", m_MultiplierMaterials);
    v("m_InitialMultiplierCount", m_InitialMultiplierCount);
    v("m_MultiplierPartLimitIndex", m_MultiplierPartLimitIndex);
    v("m_FirstChest", m_FirstChest);
    v("m_ChestRepetition", m_ChestRepetition);
    v("m_InitialMultiplierValue", m_InitialMultiplierValue);
    v("m_OffsetMultiplierValue", m_OffsetMultiplierValue);
    v("m_FirstCurrency", m_FirstCurrency);
    v("m_CurrencyRepetition", m_CurrencyRepetition);
}

float MultiplierPartGenerator::SizeZ() {
    const Library* library = Library::Instance();
    return library ? library->m_MultiplierSizeZValue : 2.0f;
}

void MultiplierPartGenerator::Initialization(engine::Vector3 origin) {
    m_MultiplierParts.clear();
    m_InitialPosition = origin;
    m_ScaleAdded = 0.0f;
    // UpdateGenerator does nothing while this is set, so the first layout stays put until the lock
    // is lifted.
    m_Lock = true;
    for (int i = 0; i < m_InitialMultiplierCount; ++i) ManageMultiplierPart(AddMultiplierPart());
}

MultiplierPart* MultiplierPartGenerator::AddMultiplierPart() {
    const PoolManager* pools = PoolManager::Instance();
    Corvane::ObjectPool* pool = pools ? pools->MultiplierPartPool() : nullptr;
    engine::GameObject* tile = pool ? pool->PoolTake() : nullptr;
    MultiplierPart* part = tile ? tile->GetComponent<MultiplierPart>() : nullptr;
    // A failed take changes neither count nor offset, and ManageMultiplierPart ignores the null,
    // so no gap is left in the runway.
    if (!part) {
        Debug::LogError("[MultiplierPartGenerator] No runway tile to take from the pool");
        return nullptr;
    }
    // Tiles follow the generator's forward direction, while UpdateGenerator measures along world
    // z, so the generator has to face along z.
    tile->transform()->SetPosition(m_InitialPosition + transform()->forward() * m_ScaleAdded);
    m_MultiplierParts.emplace_back(part);
    // The tile receives its 0-based index before the increment; afterwards the count equals its
    // 1-based number, which is what ManageMultiplierPart works with.
    part->Initialization(m_RealMultiplierPartsCount);
    ++m_RealMultiplierPartsCount;
    return part;
}

engine::Material* MultiplierPartGenerator::GetMultiplierMaterial() const {
    const int n = m_RealMultiplierPartsCount;
    if (n <= 1) return m_FirstMultiplierMaterial.Get();
    if (m_MultiplierMaterials.empty()) return m_FirstMultiplierMaterial.Get();
    const auto count = static_cast<int>(m_MultiplierMaterials.size());
    // Tile 1 has its own material, so the cycle starts at tile 2: with 3 materials, tiles 2, 3 and
    // 4 use entries 0, 1 and 2, and tile 5 starts over.
    return m_MultiplierMaterials[static_cast<std::size_t>((n - 2) % count)].Get();
}

void MultiplierPartGenerator::ManageMultiplierPart(MultiplierPart* part) {
    if (!part) return;
    const int n = m_RealMultiplierPartsCount;
    const float z = SizeZ();
    // With an initial value of 1.0 and a step of 0.2, tile 3 shows 1.0 + 0.2 * 2 = 1.4.
    part->SetMultiplierValue(m_InitialMultiplierValue + m_OffsetMultiplierValue * static_cast<float>(n - 1));
    part->ChangeMaterial(GetMultiplierMaterial());
    part->SetScaleZ(z);
    part->HasChest(m_FirstChest, m_ChestRepetition, n);
    // Counted after the call, so a cluster spawned during it picks its template by the number of
    // coin tiles before this one.
    if (part->TrySpawnCurrency()) ++m_CurrencyCount;
    m_ScaleAdded += z;
}

void MultiplierPartGenerator::RemoveMultiplierPart() {
    if (m_MultiplierParts.empty()) return;
    MultiplierPart* front = m_MultiplierParts.front().Get();
    // Erased even when its handle is empty, so a lost tile does not stay at the front.
    m_MultiplierParts.erase(m_MultiplierParts.begin());
    const PoolManager* pools = PoolManager::Instance();
    if (Corvane::ObjectPool* pool = pools ? pools->MultiplierPartPool() : nullptr; pool && front)
        pool->PoolReturn(front->gameObject());
}

void MultiplierPartGenerator::UpdateGenerator() {
    if (m_Lock || m_MultiplierParts.empty()) return;
    const CharacterModel* character = CharacterModel::Instance();
    if (!character) return;
    const float z = SizeZ();
    // A length of zero or less would break the division below.
    if (z <= 0.0f) return;
    // A negative limit counts as 0, the oldest tile.
    const std::size_t limit = static_cast<std::size_t>(std::max(m_MultiplierPartLimitIndex, 0));
    if (limit >= m_MultiplierParts.size()) return;
    const MultiplierPart* limitPart = m_MultiplierParts[limit].Get();
    if (!limitPart) return;
    const float a = limitPart->transform()->position().z;
    const float runner = character->transform()->position().z;
    if (runner <= a + z) return;
    // With length 2, the limit tile at 10 and the runner at 15, the runner is 3 past its far edge
    // at 12, so 1.5 rounds up to 2 steps. This catches up in one call after a long frame.
    const int repeat = static_cast<int>(std::ceil((runner - (a + z)) / z));
    for (int i = 0; i < repeat; ++i) {
        // The new tile is taken before the oldest is returned, so the pool is asked for one more
        // than the runway normally holds.
        ManageMultiplierPart(AddMultiplierPart());
        RemoveMultiplierPart();
        if (engine::Transform* water = m_Water.Get())
            water->SetPosition(water->position() + engine::Vector3::forward * z);
    }
}

void MultiplierPartGenerator::Clear() {
    const PoolManager* pools = PoolManager::Instance();
    Corvane::ObjectPool* pool = pools ? pools->MultiplierPartPool() : nullptr;
    if (pool) pool->Clear();
    // Emptied even without a pool; a later UpdateGenerator then returns at once.
    m_MultiplierParts.clear();
}

}  // namespace Run
