#pragma once
// The sample data manager: it names the sample record as the save type, then loads "SAVE".
#include <memory>

#include "Corvane/Templates/Core/BaseDataManager.h"
#include "Corvane/Templates/Core/Snippets/Data.h"

namespace Corvane::Templates::Core::Snippets {

class DataManager : public BaseDataManager {
public:
    Snippets::Data* Data() const { return m_Data.get(); }

protected:
    void LoadData() override;

private:
    std::shared_ptr<Snippets::Data> m_Data;
};

}  // namespace Corvane::Templates::Core::Snippets
