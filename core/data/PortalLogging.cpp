/*
 * Defines the one logging category object that the header declares.
 */
#include "data/PortalLogging.h"

Q_LOGGING_CATEGORY(lcPortal, "brevant.portal")
