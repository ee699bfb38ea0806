#pragma once

#include <QString>

class QSslCertificate;

// The certificates the user has accepted despite their TLS errors, per host,
// for the rest of the process. A request that ignores TLS errors does so only
// for a certificate approved for the host it talks to.
class SslApprovals
{
public:
    static void approve(const QString& host, const QSslCertificate& certificate);
    static bool isApproved(const QString& host, const QSslCertificate& certificate);
};
