/*
 * Keeps ids unique through a linear search, and ignores the release of an id that is not held.
 */
#include "Scripts/Game/Vibration/MultiLock.h"

#include <algorithm>

void MultiLock::AddLock(const std::string& lockID) {
    if (std::find(m_Locks.begin(), m_Locks.end(), lockID) == m_Locks.end()) m_Locks.push_back(lockID);
}

void MultiLock::ReleaseLock(const std::string& lockID) {
    auto it = std::find(m_Locks.begin(), m_Locks.end(), lockID);
    if (it != m_Locks.end()) m_Locks.erase(it);
}
