#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariantMap>

class NetworkFormData;
class QNetworkReply;

// The multipart body of a transfer: the device that streams a form's parts
// (NetworkFormData), from the moment it is made until the reply that read it
// lets go of it. A body sent again (after a redirect, or through the manager
// once a proxy asks for credentials) is a new device over the same parts,
// made once the old one has closed its files. Reading the device reports its
// progress, with the bytes sent since the last report.
class HttpFormBody : public QObject
{
    Q_OBJECT

public:
    explicit HttpFormBody(QObject* parent = nullptr);

    // A device over the form's parts, not yet the body; null, with the error
    // text, when a part cannot be opened.
    NetworkFormData* make(const QVariantMap& form, const QByteArray& boundary, QString* error);
    // The device becomes the body the next request sends.
    void adopt(NetworkFormData* device);
    // Lets go of the body: its parts close now, ending their file locks; the
    // device itself outlives the reply that streamed it (none: deleted soon),
    // which may still read it while it winds down.
    void release(QNetworkReply* reply);

    // The body, or null when there is none.
    NetworkFormData* device() const { return m_device; }
    // The body delivers nothing more: its upload is cancelled.
    void setAborted();

signals:
    // Reading the body reached progress (0 to 1), sentBytes of it since the
    // last report.
    void progressed(double progress, qint64 sentBytes);

private:
    void onReadProgress(double progress);

    NetworkFormData* m_device = nullptr;
    qint64 m_bytesSent = 0;
};
