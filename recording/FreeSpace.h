#pragma once

#include <QString>

#include <cstdint>

// What an unprivileged writer may still put into a folder's file system.
namespace FreeSpace
{
// -1 when the folder's file system cannot be asked.
std::int64_t available(const QString& sFolder);
} // namespace FreeSpace
