#pragma once
// A value that a cloud save can carry: its name and value texts, and a merge of a value that
// came back from the cloud.
#include <any>
#include <string>

namespace Corvane {

class ICloudSavableData {
public:
    virtual ~ICloudSavableData() = default;
    virtual std::string GetNameForCloud() const = 0;
    virtual std::string GetValueForCloud() const = 0;
    // The value must hold the field's own type (engine::InvalidCastError otherwise).
    virtual void MergeWithCloudValue(const std::any& value) = 0;
};

}  // namespace Corvane
