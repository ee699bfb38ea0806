#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace VelkitWebView {

// The web engine (Chromium) keeps a trust store of its own, so a private
// certificate authority that the program's own requests trust, through
// OpenSSL's SSL_CERT_FILE or SSL_CERT_DIR, would be refused by the web view
// alone. Before the engine starts, the plugin names the public keys of the
// certificates found there, less the system's own authorities, to it
// ("--ignore-certificate-errors-spki-list"): a chain holding one of them is
// accepted, any other is still checked against the engine's own store. The
// engine then waives its other checks too (name, dates) for such a chain, so
// only the private authorities a deployment names are passed on.
class WebEngineTrust
{
public:
    // The base64 SHA-256 digests of the subject public key information of
    // the certificates in SSL_CERT_FILE and SSL_CERT_DIR that are not among
    // the system's authorities, without repeats.
    static QStringList trustedKeyDigests();

    // The DER subjectPublicKeyInfo of a DER certificate, empty when the
    // bytes are no certificate.
    static QByteArray subjectPublicKeyInfo(const QByteArray& certificate);

    // The engine's flags with the digests added; the flags as they are
    // when there are none, or when the flags already name such a list.
    static QString withTrustedKeys(const QString& flags, const QStringList& digests);

    // Adds the digests to QTWEBENGINE_CHROMIUM_FLAGS, which the engine reads
    // when it starts.
    static void apply();
};

} // namespace VelkitWebView
