#pragma once

#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QVariantList>

#include <optional>

// A transfer's answer to TLS errors: they are accepted only when the caller
// ignores errors and the host's certificate is one approved in SslApprovals;
// otherwise they are reported, and the certificate of that report is kept so
// that a later approval approves exactly the certificate the caller was
// shown, for its host only.
class SslErrorGate : public QObject
{
    Q_OBJECT

public:
    explicit SslErrorGate(QObject* parent = nullptr);

    void setIgnoreErrors(bool ignore) { m_ignoreErrors = ignore; }

    // Whether the errors of a handshake with the host are accepted; the
    // certificate is the peer's, or else the first one the errors name.
    // Emits errorsIgnored or errorsReported with the errors as script maps.
    bool accepts(const QString& host, const QSslCertificate& peer, const QList<QSslError>& errors);

    // Approves the certificate of the last report for its host.
    void approveReportedCertificate();

    // SHA-256 fingerprint of the certificate of the last handshake with TLS
    // errors; "" before one.
    QString fingerprint() const { return m_fingerprint; }
    void clearFingerprint() { setFingerprint(QString()); }

signals:
    void errorsReported(const QVariantList& errors);
    void errorsIgnored(const QVariantList& errors);
    void fingerprintChanged();

private:
    void setFingerprint(const QString& fingerprint);

    bool m_ignoreErrors = false;
    QString m_reportHost;
    // Empty until a certificate is reported: even an empty QSslCertificate
    // loads the TLS library, which every request object would then do.
    std::optional<QSslCertificate> m_reportCertificate;
    QString m_fingerprint;
};
