/*
 * Defines the logging categories, whose dotted names are what logging rules match.
 */
#include "AppLogging.h"

Q_LOGGING_CATEGORY(lcStore, "brevant.store")
Q_LOGGING_CATEGORY(lcNotify, "brevant.notify")
Q_LOGGING_CATEGORY(lcLock, "brevant.lock")
Q_LOGGING_CATEGORY(lcUi, "brevant.ui")
