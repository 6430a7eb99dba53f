#pragma once

#include <QLoggingCategory>

// Diagnostics of the Trigger IO plug-in; the host's own messages are left alone.
Q_DECLARE_LOGGING_CATEGORY(lcIoTrigger)
