#pragma once

#include <QLoggingCategory>

// Debug lines of the feature controller; what the user should read goes to the viewer's log.
Q_DECLARE_LOGGING_CATEGORY(lcController)
