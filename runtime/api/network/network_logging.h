#pragma once

// The network stack's log. Credentials values (passwords, tokens, codes,
// client secrets) never go into it.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(runtimeNetworkCategory)
