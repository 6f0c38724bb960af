/*
 * Hands out the current record to callers that require one; GetInstance returns null in that case.
 */
#include "Scripts/GameTemplate/SaveSystem/BaseData.h"

#include <stdexcept>

namespace Hollowmere::GameTemplate::SaveSystem {

const std::shared_ptr<BaseData>& BaseData::Instance() {
    if (!s_Instance) throw std::logic_error("No class inherit from BaseData");
    return s_Instance;
}

}  // namespace Hollowmere::GameTemplate::SaveSystem
