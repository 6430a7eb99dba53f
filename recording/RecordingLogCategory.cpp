/*
 * Defines the logging category that the recording code logs under.
 */
#include "RecordingLogCategory.h"

Q_LOGGING_CATEGORY(lcRecording, "lyr.recording")
