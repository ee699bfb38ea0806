#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>

class QJsonArray;
class QUrl;

// What the C++ sides of the stand-in servers share.
namespace StandInControl {

// Sends a request to a stand-in's control end point and waits for its answer
// (at most 30 s). It goes straight to the stand-in, whatever proxy the test
// has set up.
QByteArray send(const QUrl& url, const QByteArray& method, const QByteArray& body = QByteArray());

// Recorded headers as the stand-ins list them: [[name, value], ...].
QList<QPair<QByteArray, QByteArray>> headers(const QJsonArray& pairs);

// Adds the certificates of the file SSL_CERT_FILE names (the stand-in's
// authority, which its --exec passes down) to the process's default TLS
// configuration, as the program's host trusts the system's; nothing when
// it is unset or unreadable.
void trustEnvironmentCertificates();

} // namespace StandInControl
