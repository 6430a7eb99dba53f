/*
 * Holds the last arrived value for each feature name behind one mutex. Keep overwrites entries
 * from a batch, Find copies one out, Has tests whether a name is present, and Clear forgets them
 * all.
 */
#include "ArrivedValues.h"

namespace LyrApi {
namespace aravis {

void ArrivedValues::Keep(const std::vector<detail::ChunkValue>& values)
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    for (const detail::ChunkValue& value : values)
    {
        // Assigned in place: the delivery thread keeps the same names frame after frame.
        detail::ChunkValue& kept = m_Values[value.name];
        kept.name = value.name;
        kept.type = value.type;
        kept.integer = value.integer;
        kept.real = value.real;
        kept.text = value.text;
    }
}

bool ArrivedValues::Find(const std::string& name, detail::ChunkValue& value) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    const auto found = m_Values.find(name);
    if (found == m_Values.end())
        return false;
    // The caller gets its own copy, so it stays valid after another thread keeps a newer value
    // under the same name.
    value = found->second;
    return true;
}

bool ArrivedValues::Has(const std::string& name) const
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Values.count(name) != 0;
}

void ArrivedValues::Clear()
{
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Values.clear();
}

} // namespace aravis
} // namespace LyrApi
