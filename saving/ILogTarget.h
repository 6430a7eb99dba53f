#pragma once

#include <QString>

// Where a writer reports why a file could not be written. Implementations say on which thread
// they may be called.
class ILogTarget
{
public:
    virtual ~ILogTarget() = default;
    virtual void Log(const QString& sMessage) = 0;
};
