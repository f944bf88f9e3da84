/*
 * Defines the logging category that UpdateChecker writes its warnings to.
 */
#include "updater/UpdateLogging.h"

Q_LOGGING_CATEGORY(lcUpdates, "brevant.updates")
