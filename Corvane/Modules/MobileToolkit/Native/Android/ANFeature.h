#pragma once
// The base of the Android backend's features: a component on the backend's object holding the
// plug-in's Java object for its feature.
#include <string_view>

#include "engine/platform/JavaBridge.h"
#include "engine/scene/Component.h"

namespace Corvane {

class ANFeature : public engine::Component {
public:
    // The plug-in method that answers the feature's object; empty when the feature has none.
    virtual std::string_view m_FeatureName() const = 0;
    // Takes the feature's object from the plug-in's instance.
    virtual void Initialize(const engine::JavaObject& coreInstance);

    const engine::JavaObject& JavaFeatureObject() const { return m_Object; }

protected:
    engine::JavaObject m_Object;
};

}  // namespace Corvane
