#pragma once

#include "Driver.h"

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace LyrApi {
namespace detail {

// The drivers built into this library, each under a short name ("sim", "aravis"), and the
// choice of those the next Start runs: the names in the environment variable LYR_DRIVERS
// (comma-separated) when it is set, else the names the program selected, else all of them.
class DriverSet : public Driver
{
public:
    void Add(std::string name, std::shared_ptr<Driver> driver);
    // Comma-separated names; an empty text selects all drivers again.
    void Select(const std::string& names);

    // Starts the chosen drivers in the order they were added; when one fails, stops those
    // already started and returns its error.
    LyrErrorType Start(DriverHost& host) override;
    void Stop() override;

private:
    std::vector<std::string> Chosen() const;

    std::vector<std::pair<std::string, std::shared_ptr<Driver>>> m_Drivers;
    mutable std::mutex m_SelectedMutex;
    std::string m_Selected;
    std::vector<Driver*> m_Started;
};

} // namespace detail
} // namespace LyrApi
