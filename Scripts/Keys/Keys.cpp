/*
 * Looks the saved record up afresh on every call, so the counter follows whichever record is
 * current. Adding and removing both compute a total from Count and pass it to SetKeys.
 */
#include "Scripts/Keys/Keys.h"

#include <algorithm>

#include "Scripts/Game/Frame/Data.h"
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"
#include "engine/compat/IntegerOps.h"

namespace {

std::shared_ptr<Data> Record() { return Hollowmere::GameTemplate::SaveSystem::BaseData::GetInstance<Data>(); }

}  // namespace

void Keys::SetKeys(int value) {
    const std::shared_ptr<Data> data = Record();
    if (!data) return;
    data->keyCount = std::clamp(value, 0, kMaximumKeys);
    // Raised after the store, so a handler that calls Count gets the new value.
    onChanged.Invoke(data->keyCount);
}

// The sum wraps like the record's 32-bit integer before the clamp, as coin sums do.
void Keys::AddKey(int addValue) { SetKeys(engine::unchecked::Add(Count(), addValue)); }

// Removing 3 from 1 gives -2, which SetKeys stores as 0.
void Keys::RemoveKey(int removeValue) { SetKeys(engine::unchecked::Sub(Count(), removeValue)); }

bool Keys::HasMaximumKeys() {
    const std::shared_ptr<Data> data = Record();
    return data && data->keyCount == kMaximumKeys;
}

int Keys::Count() {
    const std::shared_ptr<Data> data = Record();
    return data ? data->keyCount : 0;
}
