/*
 * Keeps one process-wide table from lower-cased host name to the SHA-256 digests approved for it.
 * It is filled from a certificate or from a fingerprint's text. Both end up as the same raw digest
 * bytes, which the lookup compares with those of a presented certificate.
 */
#include "SslApprovals.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QSslCertificate>

namespace {

// GUI thread only, like every network request.
QHash<QString, QSet<QByteArray>>& approvals()
{
    static QHash<QString, QSet<QByteArray>> approved;
    return approved;
}

QByteArray digest(const QSslCertificate& certificate)
{
    return certificate.digest(QCryptographicHash::Sha256);
}

} // namespace

void SslApprovals::approve(const QString& host, const QSslCertificate& certificate)
{
    if (!host.isEmpty() && !certificate.isNull())
        approvals()[host.toLower()].insert(digest(certificate));
}

bool SslApprovals::approveFingerprint(const QString& host, const QString& fingerprint)
{
    QString hex = fingerprint.toLower();
    hex.remove(QLatin1Char(':'));
    static const QRegularExpression sha256Hex(QStringLiteral("^[0-9a-f]{64}$"));
    if (host.isEmpty() || !sha256Hex.match(hex).hasMatch())
        return false;
    // Replaces the host's whole set, where approve() adds to it.
    approvals()[host.toLower()] = { QByteArray::fromHex(hex.toLatin1()) };
    return true;
}

QString SslApprovals::fingerprint(const QSslCertificate& certificate)
{
    return certificate.isNull() ? QString() : QString::fromLatin1(digest(certificate).toHex());
}

bool SslApprovals::isApproved(const QString& host, const QSslCertificate& certificate)
{
    // value() gives an empty set for an unknown host and adds no entry to the table.
    return !certificate.isNull() && approvals().value(host.toLower()).contains(digest(certificate));
}
