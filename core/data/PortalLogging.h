#pragma once

#include <QLoggingCategory>

// Log category of the portal client. Never log a password or a page's content here.
Q_DECLARE_LOGGING_CATEGORY(lcPortal)
