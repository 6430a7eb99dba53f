/*
 * Defines the logging category that the plug-in's debug messages go to.
 */
#include "PluginLogCategory.h"

Q_LOGGING_CATEGORY(lcIoTrigger, "lyr.plugins.iotrigger")
