#pragma once

#include <QLoggingCategory>

// Debug lines of the frame pipeline; off unless enabled by logging rules.
Q_DECLARE_LOGGING_CATEGORY(lyrPipeline)
