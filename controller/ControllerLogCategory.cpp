/*
 * Defines the controller category; debug messages stay hidden by default.
 */
#include "ControllerLogCategory.h"

Q_LOGGING_CATEGORY(lcController, "lyr.controller", QtInfoMsg)
