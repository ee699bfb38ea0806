#pragma once

#include <QMetaType>
#include <QString>

namespace VexaRuntimeQt {

// A service failure: the code (-1 when none is known), the message and the
// details of a service's error reply. Error signals carry it by const
// reference, also queued across threads (registered as
// "VexaRuntimeQt::ServiceError").
class ServiceError
{
public:
    // Code -1, null message and details.
    ServiceError();
    ServiceError(const int& code, const QString& message, const QString& details);

    int code() const { return m_code; }
    QString message() const { return m_message; }
    QString details() const { return m_details; }

    // Code -1 with an empty message and empty details.
    bool isEmpty() const;

    // Resets the value, then reads a reply {"error": {"code", "message" (or
    // "description"), "details" (one text or a list of texts, joined with a
    // blank)}}; what a broken reply gave before its fault is used. Text that
    // is not JSON, or has no "error", leaves the value empty.
    void fromJson(const QString& json);
    // {"error":{"code":…,"details":…,"message":…}}; a null text is null.
    QString toJson() const;

private:
    int m_code = -1;
    QString m_message;
    QString m_details;
};

} // namespace VexaRuntimeQt

Q_DECLARE_METATYPE(VexaRuntimeQt::ServiceError)
