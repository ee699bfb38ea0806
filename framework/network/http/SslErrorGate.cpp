/*
 * Judges the TLS errors of a handshake: it picks the certificate concerned, publishes its
 * fingerprint, then either accepts or keeps certificate and host for a later approval.
 */
#include "SslErrorGate.h"

#include "SslApprovals.h"
#include "SslErrorReport.h"
#include "base/VelkitLogging.h"

namespace {

QSslCertificate leafCertificate(const QSslCertificate& peer, const QList<QSslError>& errors)
{
    if (!peer.isNull())
        return peer;
    for (const QSslError& error : errors) {
        if (!error.certificate().isNull())
            return error.certificate();
    }
    return QSslCertificate();
}

} // namespace

SslErrorGate::SslErrorGate(QObject* parent)
    : QObject(parent)
{ }

bool SslErrorGate::accepts(const QString& host, const QSslCertificate& peer, const QList<QSslError>& errors)
{
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << errors;

    const QSslCertificate certificate = leafCertificate(peer, errors);
    const QVariantList list = SslErrorReport::errorList(errors);
    // Set before either signal below, so their slots read this handshake's fingerprint.
    setFingerprint(SslApprovals::fingerprint(certificate));
    // A null certificate is never approved, so errors that come without one are reported even when
    // errors are ignored.
    if (m_ignoreErrors && SslApprovals::isApproved(host, certificate)) {
        emit errorsIgnored(list);
        return true;
    }

    // Stored before the signal, so a directly connected slot can already approve this certificate.
    m_reportHost = host;
    m_reportCertificate = certificate;
    qCDebug(velkitNetworkCategory) << Q_FUNC_INFO << list;
    emit errorsReported(list);
    return false;
}

void SslErrorGate::approveReportedCertificate()
{
    if (!m_reportCertificate || m_reportCertificate->isNull())
        return;
    SslApprovals::approve(m_reportHost, *m_reportCertificate);
    // One report allows one approval: a second call returns at the check above.
    m_reportCertificate.reset();
    m_reportHost.clear();
}

void SslErrorGate::setFingerprint(const QString& fingerprint)
{
    if (fingerprint == m_fingerprint)
        return;
    m_fingerprint = fingerprint;
    emit fingerprintChanged();
}
