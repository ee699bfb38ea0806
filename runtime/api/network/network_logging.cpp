#include "network/network_logging.h"

Q_LOGGING_CATEGORY(runtimeNetworkCategory, "Terrix.Runtime.Network", QtInfoMsg)
