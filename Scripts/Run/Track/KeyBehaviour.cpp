/*
 * Plays the pickup feedback, reports the event, then settles who adds the key: this code or a
 * listener.
 */
#include "Scripts/Run/Track/KeyBehaviour.h"

#include <cstdint>

#include "Corvane/Modules/MobileToolkit/GameAnalytics/GameAnalytics.h"
#include "Scripts/Keys/Keys.h"
#include "Scripts/Run/Seams/SavedRecord.h"
#include "engine/compat/Culture.h"
#include "engine/compat/Number.h"

namespace Run {

// Level 7 gives "key_pickup:0007"; 12345 keeps all five digits.
std::string KeyBehaviour::KeyPickupEventName(int level) {
    return "key_pickup:" +
           engine::Number::Format(static_cast<std::int32_t>(level), "0000", engine::Culture::Invariant());
}

void KeyBehaviour::GlobalDetection() {
    CollectibleBehaviour::GlobalDetection();
    Data* data = SavedRecord();
    Corvane::GameAnalytics::NewDesignEvent(KeyPickupEventName(data ? data->level : 0), 0.0f);
    // Only one side may add the key: with a listener present, adding it here too would count it
    // twice.
    if (OnKeyRecolted.Empty()) {
        Keys::AddKey(1);
        if (data) data->keyRecovered = true;
    }
    OnKeyRecolted.Invoke(transform()->position());
}

}  // namespace Run
