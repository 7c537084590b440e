#pragma once
// The layer's handles are the addresses of its records. A registry of the live records of one
// kind tells a handle in use from a destroyed or foreign one before it is dereferenced, as the
// platform answers a stale handle with failure rather than a crash.

#include <cstddef>
#include <unordered_set>

template <class Record>
class LiveRecords {
public:
    void Add(Record* record) { m_live.insert(record); }
    // False when the record was not live.
    bool Remove(Record* record) { return m_live.erase(record) != 0; }
    std::size_t Count() const { return m_live.size(); }

    // The live record behind `handle`; null for a null, destroyed or foreign one.
    template <class Handle>
    Record* Find(Handle handle) const
    {
        auto* record = reinterpret_cast<Record*>(handle);
        return record && m_live.count(record) ? record : nullptr;
    }

private:
    std::unordered_set<Record*> m_live;
};
