/*
 * Fetches a feature's Java object from the plug-in's instance; an empty feature name leaves
 * m_Object untouched.
 */
#include "Corvane/Modules/MobileToolkit/Native/Android/ANFeature.h"

namespace Corvane {

void ANFeature::Initialize(const engine::JavaObject& coreInstance) {
    const std::string_view name = m_FeatureName();
    if (!name.empty()) m_Object = coreInstance.CallObject(name);
}

}  // namespace Corvane
