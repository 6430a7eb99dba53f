/*
 * Defines the "lyr.pipeline" category, enabled from info level by default.
 */
#include "PipelineLogCategory.h"

Q_LOGGING_CATEGORY(lyrPipeline, "lyr.pipeline", QtInfoMsg)
