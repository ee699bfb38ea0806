#pragma once

#include <QFutureWatcher>
#include <QImage>
#include <QObject>
#include <QString>
#include <QUrl>

// Reads one barcode from a picture: an "image://<provider>/<id>" URL served
// by an image provider of the object's QML engine (such as "imageobject"), a
// file URL or a local path. The picture is fetched on the calling thread and
// decoded on a worker thread; status moves to Decoding and then to Decoded or
// Error only after decode() has returned.
class BarcodeDecoder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int decodeHints READ decodeHints WRITE setDecodeHints NOTIFY decodeHintsChanged)
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString barcode READ barcode NOTIFY barcodeChanged)
    Q_PROPERTY(QString barcodeTypeString READ barcodeTypeString NOTIFY barcodeChanged)

public:
    // One bit per symbology, in the order of the scan page's menu, and one
    // more that only makes the reader look harder. -1 asks for everything.
    enum DecodeHint {
        DecodeHintQR_CODE = 1 << 0,
        DecodeHintCODE_39 = 1 << 1,
        DecodeHintCODE_93 = 1 << 2,
        DecodeHintCODE_128 = 1 << 3,
        DecodeHintEAN_8 = 1 << 4,
        DecodeHintEAN_13 = 1 << 5,
        DecodeHintUPC_A = 1 << 6,
        DecodeHintUPC_E = 1 << 7,
        DecodeHintUPC_EAN_EXTENSION = 1 << 8,
        DecodeHintAZTEC = 1 << 9,
        DecodeHintCODABAR = 1 << 10,
        DecodeHintDATA_MATRIX = 1 << 11,
        DecodeHintITF = 1 << 12,
        DecodeHintMAXICODE = 1 << 13,
        DecodeHintPDF_417 = 1 << 14,
        DecodeHintRSS_14 = 1 << 15,
        DecodeHintRSS_EXPANDED = 1 << 16,
        DecodeHintTryHarder = 1 << 17,
    };
    Q_ENUM(DecodeHint)

    enum Status {
        Ready,
        Decoding,
        Decoded,
        Error,
    };
    Q_ENUM(Status)

    explicit BarcodeDecoder(QObject* parent = nullptr);
    ~BarcodeDecoder() override;

    int decodeHints() const { return m_decodeHints; }
    void setDecodeHints(int hints);
    Status status() const { return m_status; }
    QString barcode() const { return m_barcode; }
    QString barcodeTypeString() const { return m_barcodeTypeString; }

    Q_INVOKABLE void decode(const QUrl& url);
    Q_INVOKABLE void clear();

signals:
    void decodeHintsChanged();
    void statusChanged();
    void barcodeChanged();

private:
    struct Result
    {
        QString text;
        QString type;
    };

    QImage fetchImage(const QUrl& url) const;
    static Result read(const QImage& image, int hints);
    void finish(quint64 request, const Result& result);
    void setStatus(Status status);

    int m_decodeHints = DecodeHintQR_CODE | DecodeHintTryHarder;
    Status m_status = Ready;
    QString m_barcode;
    QString m_barcodeTypeString;
    // Only the latest request reports; older ones still running are dropped.
    quint64 m_request = 0;
};
