#include "portal/portal_errors.h"

#include <QString>

namespace VexaRuntimeQt {

namespace {

const char* message_of(Portal_error_kind kind)
{
    switch (kind) {
    case portal_error_invalid_parameter:
        return "Invalid Parameter";
    case portal_error_invalid_portal:
        return "Invalid Portal";
    case portal_error_invalid_portal_item:
        return "Invalid Portal Item";
    case portal_error_invalid_portal_job:
        return "Invalid Portal Job";
    case portal_error_invalid_portal_user:
        return "Invalid Portal User";
    case portal_error_invalid_url:
        return "Invalid Url";
    case portal_error_invalid_oauth_code:
        return "Invalid OAuth auth code";
    case portal_error_invalid_oauth_mode:
        return "Invalid OAuth mode";
    case portal_error_request_busy:
        return "Request busy";
    }
    return "";
}

} // namespace

ServiceError portal_error(Portal_error_kind kind)
{
    const QString text = QString::fromLatin1(message_of(kind));
    return ServiceError(int(kind), text, text);
}

ServiceError portal_network_error(int code, const QString& text)
{
    return ServiceError(code, QStringLiteral("Network Error ") + QString::number(code), text);
}

} // namespace VexaRuntimeQt
