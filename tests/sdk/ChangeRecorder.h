/*
 * Collects feature and camera-list notifications in a mutex-guarded list so a test thread can wait
 * for callbacks that arrive on other threads. Each callback builds a Change and passes it to Add,
 * which appends it and wakes every waiter. The waiting methods block on one condition variable and
 * test the whole list, so a change recorded before the wait began also satisfies it. Changes
 * returns a copy and Clear empties the list, so counts passed to WaitForCount are counted from
 * construction or the last Clear.
 */
#pragma once

#include <LyrApi/LyrApi.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Records feature and camera-list notifications: which feature or camera, and on which thread.
class ChangeRecorder : public LyrApi::IFeatureObserver, public LyrApi::ICameraListObserver
{
public:
    // One notification; reason stays -1 for feature changes, so only camera-list entries carry a
    // trigger, and value stays empty for data types other than integer, enum and string.
    struct Change
    {
        std::string name;
        std::string value;
        int reason = -1;
        std::thread::id thread;
    };

    // Return codes of the getters are ignored, so a failing read leaves name or value empty rather
    // than dropping the change.
    void FeatureChanged(const LyrApi::FeaturePtr& feature) override
    {
        Change change;
        feature->GetName(change.name);
        LyrApi::LyrFeatureDataType type = LyrApi::LyrFeatureDataUnknown;
        feature->GetDataType(type);
        if (type == LyrApi::LyrFeatureDataInt)
        {
            int64_t value = 0;
            feature->GetValue(value);
            change.value = std::to_string(value);
        }
        else if (type == LyrApi::LyrFeatureDataEnum || type == LyrApi::LyrFeatureDataString)
            feature->GetValue(change.value);
        Add(change);
    }

    // The camera is identified by its extended ID, and the trigger is stored as its integer value.
    void CameraListChanged(LyrApi::CameraPtr camera, LyrApi::UpdateTriggerType reason) override
    {
        Change change;
        camera->GetExtendedID(change.name);
        change.reason = reason;
        Add(change);
    }

    // Waits until a change satisfies the predicate.
    template <typename Predicate>
    bool WaitFor(Predicate predicate, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        // The predicate runs over every change recorded so far, not only new ones; false means the
        // timeout passed with no match.
        return m_Changed.wait_for(lock, timeout, [&] {
            for (const Change& change : m_Changes)
                if (predicate(change))
                    return true;
            return false;
        });
    }

    bool WaitForCount(size_t count, std::chrono::milliseconds timeout = std::chrono::milliseconds(5000))
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Changed.wait_for(lock, timeout, [&] { return m_Changes.size() >= count; });
    }

    bool WaitForName(const std::string& name) { return WaitFor([&](const Change& c) { return c.name == name; }); }

    // A copy, so the caller can iterate while callbacks keep appending.
    std::vector<Change> Changes()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Changes;
    }

    void Clear()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Changes.clear();
    }

private:
    // The lock is released before notify_all so that woken waiters do not at once block on the
    // mutex again.
    void Add(const Change& change)
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Changes.push_back(change);
        }
        m_Changed.notify_all();
    }

    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    std::vector<Change> m_Changes;
};
