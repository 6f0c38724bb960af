#pragma once
// The level sample's record, stored as <Data>.
#include "Corvane/Templates/Level/BaseData_Level.h"

namespace Corvane::Templates::Level::Snippets {

class Data : public BaseData_Level {
public:
    static Data* Instance() { return dynamic_cast<Data*>(Core::BaseData::Instance()); }
};

}  // namespace Corvane::Templates::Level::Snippets
