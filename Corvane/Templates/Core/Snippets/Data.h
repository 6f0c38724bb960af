#pragma once
// The sample record: the template's fields only, stored as <Data>.
#include <memory>

#include "Corvane/Templates/Core/BaseData.h"

namespace Corvane::Templates::Core::Snippets {

class Data : public BaseData {
public:
    // The current record as a sample record, or null.
    static Data* Instance() { return dynamic_cast<Data*>(BaseData::Instance()); }
};

}  // namespace Corvane::Templates::Core::Snippets
