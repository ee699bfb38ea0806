#pragma once

#include <QList>
#include <QSslError>
#include <QVariantList>
#include <QVariantMap>

class QSslCertificate;

// TLS errors as the plain maps scripts receive: {"certificate", "error",
// "errorString"}, the certificate with its dates, flags, SHA-256 fingerprint,
// text and the subject's and issuer's attributes.
class SslErrorReport
{
public:
    static QVariantList errorList(const QList<QSslError>& errors);
    static QVariantMap certificateMap(const QSslCertificate& certificate);
};
