/*
 * Loads the sample's record and keeps a shared pointer to it, which Data() hands out raw.
 */
#include "Corvane/Templates/Level/Snippets/DataManager.h"

#include "Corvane/Templates/Core/Save.h"

namespace Corvane::Templates::Level::Snippets {

void DataManager::LoadData() {
    Core::Save::SetSaveType<Snippets::Data>();
    m_Data = Core::Save::Load<Snippets::Data>(nullptr, Core::Save::KEYNAME);
}

}  // namespace Corvane::Templates::Level::Snippets
