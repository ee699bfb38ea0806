#pragma once

// The failures the portal client finds itself; message and details carry
// the same text.

#include "core/ServiceError.h"

namespace VexaRuntimeQt {

enum Portal_error_kind : int {
    portal_error_invalid_parameter = 1,
    portal_error_invalid_portal = 2,
    portal_error_invalid_portal_item = 3,
    portal_error_invalid_portal_job = 4,
    portal_error_invalid_portal_user = 5,
    portal_error_invalid_url = 6,
    portal_error_invalid_oauth_code = 8,
    portal_error_invalid_oauth_mode = 9,
    portal_error_request_busy = 10
};

ServiceError portal_error(Portal_error_kind kind);

// "Network Error " and the number; the details are the platform's text.
ServiceError portal_network_error(int code, const QString& text);

} // namespace VexaRuntimeQt
