#pragma once
// The level sample's data manager: it names its record as the save type, then loads "SAVE".
#include <memory>

#include "Corvane/Templates/Level/BaseDataManager_Level.h"
#include "Corvane/Templates/Level/Snippets/Data.h"

namespace Corvane::Templates::Level::Snippets {

class DataManager : public BaseDataManager_Level {
public:
    Snippets::Data* Data() const { return m_Data.get(); }

protected:
    void LoadData() override;

private:
    std::shared_ptr<Snippets::Data> m_Data;
};

}  // namespace Corvane::Templates::Level::Snippets
