/*
 * Keeps the built-in drivers by name, works out which ones to run from LYR_DRIVERS, the program's
 * selection or all of them, and starts and stops them as one driver. Start records each driver it
 * starts, so Stop, also after a failed Start, stops just those, newest first.
 */
#include "DriverSet.h"

#include "Diagnostics.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace LyrApi {
namespace detail {

namespace {

// Splits at commas, trims spaces and tabs, and drops empty names: " sim, ,aravis " gives "sim" and
// "aravis".
std::vector<std::string> SplitNames(const std::string& text)
{
    std::vector<std::string> names;
    std::istringstream stream(text);
    std::string name;
    while (std::getline(stream, name, ','))
    {
        name.erase(0, name.find_first_not_of(" \t"));
        name.erase(name.find_last_not_of(" \t") + 1);
        if (!name.empty())
            names.push_back(name);
    }
    return names;
}

} // namespace

void DriverSet::Add(std::string name, std::shared_ptr<Driver> driver)
{
    m_Drivers.emplace_back(std::move(name), std::move(driver));
}

void DriverSet::Select(const std::string& names)
{
    std::lock_guard<std::mutex> lock(m_SelectedMutex);
    m_Selected = names;
}

std::vector<std::string> DriverSet::Chosen() const
{
    const char* environment = std::getenv("LYR_DRIVERS");
    std::vector<std::string> names;
    if (environment != nullptr && environment[0] != '\0')
        names = SplitNames(environment);
    else
    {
        std::lock_guard<std::mutex> lock(m_SelectedMutex);
        names = SplitNames(m_Selected);
    }
    // Nothing named, such as an empty selection or only commas, means every driver.
    if (names.empty())
        for (const auto& entry : m_Drivers)
            names.push_back(entry.first);
    // Unknown names are only reported; Start skips them because no added driver matches them.
    for (const std::string& name : names)
    {
        const bool known = std::any_of(m_Drivers.begin(), m_Drivers.end(), [&](const auto& entry) { return entry.first == name; });
        if (!known)
            Diagnostics::Report("no driver named '%s' is built in; it is left out", name.c_str());
    }
    return names;
}

LyrErrorType DriverSet::Start(DriverHost& host)
{
    const std::vector<std::string> chosen = Chosen();
    // Goes by the order of adding, not the order of the chosen names, and starts every added entry
    // whose name is chosen.
    for (const auto& entry : m_Drivers)
    {
        if (std::find(chosen.begin(), chosen.end(), entry.first) == chosen.end())
            continue;
        const LyrErrorType error = entry.second->Start(host);
        if (error != LyrErrorSuccess)
        {
            // The failing driver was never recorded, so only the drivers started before it are
            // stopped.
            Stop();
            return error;
        }
        m_Started.push_back(entry.second.get());
    }
    return LyrErrorSuccess;
}

void DriverSet::Stop()
{
    for (auto it = m_Started.rbegin(); it != m_Started.rend(); ++it)
        (*it)->Stop();
    m_Started.clear();
}

} // namespace detail
} // namespace LyrApi
