/*
 * Builds the plain GET requests of the online tasks and sorts their replies into a body to read or
 * a ServiceError. A reply held as text is walked here by a reader of its own, while a caller that
 * fetched with its own reader passes what that walk found straight to the second error function.
 * Both ways therefore end in the same rules.
 */
#include "query/online_task.h"

#include "core/failure_text.h"
#include "network/Connect_message.h"
#include "network/Network_manager.h"
#include "network/Reply_body_reader.h"

#include <string>

namespace VexaRuntimeQt {

void register_service_error_type()
{
    register_task_type<ServiceError>("VexaRuntimeQt::ServiceError");
}

QString fetch_service_reply(
    Network_manager& manager, const QUrl& url, UserCredentials* credentials, const QString& content_type)
{
    const Connect_message message(0, url, credentials, 1, QByteArray(), content_type);
    return QString::fromUtf8(manager.execute_connect_message(message));
}

QByteArray fetch_service_body(Network_manager& manager, const QUrl& url, UserCredentials* credentials,
    const QString& content_type, Reply_body_reader& reader)
{
    Connect_message message(0, url, credentials, 1, QByteArray(), content_type);
    // The message keeps a bare pointer, so the reader has to live until the execute call returns.
    message.body_reader = &reader;
    return manager.execute_connect_message(message);
}

ServiceError online_task_failure()
{
    const QString text = failure_text();
    return ServiceError(-1, text.isEmpty() ? QStringLiteral("The task failed.") : text, QString());
}

ServiceError online_task_reply_error(const QString& reply)
{
    // One walk over the reply's members, building nothing: the result's own
    // reader parses the reply after this.
    Reply_body_reader error_only;
    // Held by reference, so error_only stays a named local until both members have been read.
    const Reply_body_walk& walk = error_only.read_text(reply);
    return online_task_reply_error(walk.error_object, walk.closed);
}

ServiceError online_task_reply_error(const std::string& error_text, bool closed)
{
    // An error object found before a fault still counts.
    if (!error_text.empty()) {
        ServiceError error;
        // The walk yields the bare object, so it is wrapped again: {"code":400} becomes
        // {"error":{"code":400}} before fromJson reads it.
        error.fromJson(QStringLiteral("{\"error\":") + QString::fromUtf8(error_text.data(), int(error_text.size()))
            + QLatin1Char('}'));
        // An error object that reads as an empty ServiceError is no failure by itself; closed then
        // decides.
        if (!error.isEmpty())
            return error;
    }
    if (!closed)
        return ServiceError(-1, QStringLiteral("The service did not return a JSON object."), QStringLiteral(""));
    return ServiceError();
}

} // namespace VexaRuntimeQt
