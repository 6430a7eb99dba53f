#pragma once

#include <QLoggingCategory>

// Developer diagnostics of the viewer window; what the user reads goes to the window's log.
Q_DECLARE_LOGGING_CATEGORY(lcViewer)
