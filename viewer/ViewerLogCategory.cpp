/*
 * Defines the logging category the header declares, under the name filters use.
 */
#include "ViewerLogCategory.h"

Q_LOGGING_CATEGORY(lcViewer, "lyr.viewer")
