/*
 * Names the save type before loading, because loading without a stored record writes one at once.
 */
#include "Corvane/Templates/Core/Snippets/DataManager.h"

#include "Corvane/Templates/Core/Save.h"

namespace Corvane::Templates::Core::Snippets {

void DataManager::LoadData() {
    Save::SetSaveType<Snippets::Data>();
    m_Data = Save::Load<Snippets::Data>(nullptr, Save::KEYNAME);
}

}  // namespace Corvane::Templates::Core::Snippets
