/*
 * Defines the Qt logging category lcSaving, which logging rules address by the name "lyr.saving".
 */
#include "SavingLogCategory.h"

Q_LOGGING_CATEGORY(lcSaving, "lyr.saving")
