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
    // Makes the certificate with this SHA-256 fingerprint (64 hex digits,
    // colons allowed) the only one approved for the host: a fingerprint the
    // application kept from an earlier approval. False, approving nothing,
    // for an empty host or a malformed fingerprint.
    static bool approveFingerprint(const QString& host, const QString& fingerprint);
    static bool isApproved(const QString& host, const QSslCertificate& certificate);
    // The certificate's SHA-256 fingerprint as lower-case hex; "" for none.
    static QString fingerprint(const QSslCertificate& certificate);
};
