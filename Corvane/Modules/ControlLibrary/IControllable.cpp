/*
 * Unregisters a receiver at the end of its destruction, after derived destructors.
 */
#include "Corvane/Modules/ControlLibrary/IControllable.h"

#include "Corvane/Modules/ControlLibrary/ControlManager.h"

namespace Corvane {

IControllable::~IControllable() { ControlManager::Forget(*this); }

}  // namespace Corvane
