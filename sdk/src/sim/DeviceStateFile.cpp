/*
 * Keeps a camera's non-default parameter values in a JSON file beside its cross-process lock,
 * located through DeviceLock::SidecarPath. SetDefaults must come first: Load applies and Save
 * writes only keys present in those defaults, and Save writes only values that differ from them.
 * The file holds id, model and four objects: ints, floats, texts, and bytes as lowercase hex.
 * LYR_SIM_STATE is read again on every Load and Save, so a change to it takes effect on the next
 * call.
 */
#include "DeviceStateFile.h"

#include "core/DeviceLock.h"
#include "core/Diagnostics.h"

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace LyrApi {
namespace sim {

using nlohmann::json;

namespace {

// Shared by Path, Save and RemoveAll, so every kept file ends in this suffix.
const char* const kSuffix = ".state";

// Values the device changes by itself or that only make sense inside one run: acquisition, a
// command still busy, the chunk data of the last frame, an auto function running "Once".
bool Transient(const std::string& key, int64_t value)
{
    // True when key ends with end; the size test stops compare from reaching before the start of a
    // shorter key.
    const auto endsWith = [&key](const std::string& end) {
        return key.size() >= end.size() && key.compare(key.size() - end.size(), end.size(), end) == 0;
    };
    // For example ExposureAuto with value 1 is not kept, while 0 or 2 are; Save passes 0 for
    // floats, so the Auto rule never drops a float.
    return key == "Acquiring" || endsWith(".Busy") || key.rfind("ChunkValue[", 0) == 0 || (endsWith("Auto") && value == 1);
}

// Two lowercase digits per byte, high nibble first: {0x0A, 0xFF} becomes 0aff, and an empty input
// gives empty text.
std::string Hex(const std::vector<uint8_t>& bytes)
{
    static const char* const digits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes)
    {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

bool FromHex(const std::string& text, std::vector<uint8_t>& bytes)
{
    // An odd length cannot be whole bytes; an empty text succeeds with no bytes.
    if (text.size() % 2 != 0)
        return false;
    // Cleared first, so a failure part way leaves the bytes decoded before it.
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 2)
    {
        char* end = nullptr;
        const std::string pair = text.substr(i, 2);
        const unsigned long value = std::strtoul(pair.c_str(), &end, 16);
        // strtoul must consume both characters, so a pair such as 0g is refused.
        if (end != pair.c_str() + 2)
            return false;
        bytes.push_back(static_cast<uint8_t>(value));
    }
    return true;
}

// Whole or not at all: a reader sees the old file or the new one.
bool WriteAtomically(const std::string& path, const std::string& content, std::string& problem)
{
    // The process id in the name keeps two processes saving the same device from sharing a
    // temporary file.
    const std::string temporary = path + ".tmp" + std::to_string(::getpid());
    // O_NOFOLLOW refuses a symbolic link at the temporary path, and mode 0600 limits the file to
    // its owner.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0)
    {
        problem = temporary + ": " + std::strerror(errno);
        return false;
    }
    size_t written = 0;
    while (written < content.size())
    {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        // An interrupted write is retried; any other error or a zero-length write ends the loop
        // and leaves the content incomplete.
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        written += static_cast<size_t>(n);
    }
    // fsync before rename makes the content durable before the final name points at it.
    const bool complete = written == content.size() && ::fsync(fd) == 0;
    // errno is saved here because close may overwrite it.
    const int error = errno;
    ::close(fd);
    if (!complete || ::rename(temporary.c_str(), path.c_str()) != 0)
    {
        // A short write or failed sync reports the saved error; a failed rename reports the errno
        // that rename left.
        problem = path + ": " + std::strerror(complete ? errno : error);
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

DeviceStateFile::Mode DeviceStateFile::ModeFromEnvironment()
{
    const char* value = std::getenv("LYR_SIM_STATE");
    const std::string mode = value != nullptr ? value : "";
    if (mode == "off")
        return Mode::Off;
    // Only exactly off and reset are recognized; unset, empty or any other value means Keep.
    return mode == "reset" ? Mode::Reset : Mode::Keep;
}

DeviceStateFile::DeviceStateFile(std::string deviceId, std::string model)
    : m_DeviceId(std::move(deviceId))
    , m_Model(std::move(model))
{
}

std::string DeviceStateFile::Path() const
{
    std::string problem;
    // The reason for a failure is dropped; an empty path makes Load do nothing.
    return detail::DeviceLock::SidecarPath(m_DeviceId, kSuffix, problem);
}

void DeviceStateFile::Load(detail::ParameterStore& store) const
{
    if (ModeFromEnvironment() == Mode::Off)
        return;
    const std::string path = Path();
    std::ifstream file(path);
    // A missing file or no path at all is silent; only a file that cannot be parsed is reported.
    if (path.empty() || !file)
        return;
    try
    {
        const json root = json::parse(file);
        // A file written for another id or model is skipped whole.
        if (root.at("id").get<std::string>() != m_DeviceId || root.at("model").get<std::string>() != m_Model)
            return;
        // Only keys the defaults know are applied, so a key the camera no longer builds is
        // ignored.
        for (const auto& [key, value] : root.at("ints").items())
            if (m_Defaults.Ints().count(key) != 0)
                store.Int(key) = value.get<int64_t>();
        for (const auto& [key, value] : root.at("floats").items())
            if (m_Defaults.Floats().count(key) != 0)
                store.Float(key) = value.get<double>();
        for (const auto& [key, value] : root.at("texts").items())
            if (m_Defaults.Texts().count(key) != 0)
                store.Text(key) = value.get<std::string>();
        for (const auto& [key, value] : root.at("bytes").items())
        {
            std::vector<uint8_t> bytes;
            const auto known = m_Defaults.AllBytes().find(key);
            // A byte value must decode and keep its default's length; otherwise that key is left
            // untouched.
            if (known != m_Defaults.AllBytes().end() && FromHex(value.get<std::string>(), bytes) && bytes.size() == known->second.size())
                store.Bytes(key) = bytes;
        }
    }
    catch (const json::exception& error)
    {
        // Any json error, such as a missing section or a value of the wrong type, stops reading
        // here; values applied before it stay in the store.
        detail::Diagnostics::Report("the kept values of %s are ignored: %s cannot be read (%s)", m_DeviceId.c_str(), path.c_str(),
                                    error.what());
    }
}

void DeviceStateFile::Save(const detail::ParameterStore& store) const
{
    if (ModeFromEnvironment() == Mode::Off)
        return;
    json root{{"id", m_DeviceId}, {"model", m_Model}, {"ints", json::object()}, {"floats", json::object()},
              {"texts", json::object()}, {"bytes", json::object()}};
    for (const auto& [key, value] : store.Ints())
    {
        const auto known = m_Defaults.Ints().find(key);
        // A value equal to its default is left out, so setting a value back to its default drops
        // it from the next file written.
        if (known != m_Defaults.Ints().end() && known->second != value && !Transient(key, value))
            root["ints"][key] = value;
    }
    for (const auto& [key, value] : store.Floats())
    {
        const auto known = m_Defaults.Floats().find(key);
        if (known != m_Defaults.Floats().end() && known->second != value && !Transient(key, 0))
            root["floats"][key] = value;
    }
    for (const auto& [key, value] : store.Texts())
    {
        const auto known = m_Defaults.Texts().find(key);
        // Texts and bytes skip the Transient test; any known key with a changed value is kept.
        if (known != m_Defaults.Texts().end() && known->second != value)
            root["texts"][key] = value;
    }
    for (const auto& [key, value] : store.AllBytes())
    {
        const auto known = m_Defaults.AllBytes().find(key);
        if (known != m_Defaults.AllBytes().end() && known->second != value)
            root["bytes"][key] = Hex(value);
    }
    std::string problem;
    const std::string path = detail::DeviceLock::SidecarPath(m_DeviceId, kSuffix, problem);
    // Written with an indent of 1, and invalid UTF-8 in texts is replaced instead of throwing.
    if (path.empty() || !WriteAtomically(path, root.dump(1, ' ', false, json::error_handler_t::replace), problem))
        detail::Diagnostics::Report("the changed values of %s are not kept: %s", m_DeviceId.c_str(), problem.c_str());
}

LyrErrorType DeviceStateFile::RemoveAll(unsigned int& removed, std::string& message)
{
    removed = 0;
    const std::string directory = detail::DeviceLock::Directory(message);
    // An empty directory string is an IO error, with message left as Directory set it.
    if (directory.empty())
        return LyrErrorIO;
    DIR* folder = ::opendir(directory.c_str());
    if (folder == nullptr)
    {
        message = directory + ": " + std::strerror(errno);
        return LyrErrorIO;
    }
    LyrErrorType result = LyrErrorSuccess;
    const std::string suffix = kSuffix;
    while (const dirent* entry = ::readdir(folder))
    {
        const std::string name = entry->d_name;
        // A name that is only the suffix, or does not end with it, is skipped.
        if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
            continue;
        const std::string path = directory + "/" + name;
        // A file already gone (ENOENT) is neither counted nor an error. Other failures are
        // recorded and the loop goes on, so message holds the last one.
        if (::unlink(path.c_str()) == 0)
            ++removed;
        else if (errno != ENOENT)
        {
            message = path + ": " + std::strerror(errno);
            result = LyrErrorIO;
        }
    }
    ::closedir(folder);
    return result;
}

} // namespace sim
} // namespace LyrApi
