#pragma once
// A set of named lock ids: held while at least one id is in it. Adding an id twice holds it
// once, so one release frees it.
#include <string>
#include <vector>

class MultiLock {
public:
    void AddLock(const std::string& lockID);
    void ReleaseLock(const std::string& lockID);
    void ReleaseAllLock() { m_Locks.clear(); }

    bool IsLock() const { return !m_Locks.empty(); }
    int LockCount() const { return static_cast<int>(m_Locks.size()); }
    const std::vector<std::string>& Locks() const { return m_Locks; }

private:
    std::vector<std::string> m_Locks;
};
