#pragma once

#include "base/StringUtility.h"
#include "base/VelkitObject.h"

#include <QFile>
#include <QJSValue>
#include <QUrl>
#include <QVariant>

// One file opened and streamed from QML, with text in the framework's
// encodings and its position reported.
class File : public VelkitObject
{
    Q_OBJECT

    Q_PROPERTY(QString path READ path WRITE setPath NOTIFY pathChanged)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY pathChanged)
    Q_PROPERTY(int openMode READ openMode NOTIFY openModeChanged)
    Q_PROPERTY(bool isReadable READ isReadable NOTIFY openModeChanged)
    Q_PROPERTY(bool isWritable READ isWritable NOTIFY openModeChanged)
    Q_PROPERTY(bool textMode READ textMode WRITE setTextMode NOTIFY openModeChanged)
    Q_PROPERTY(TextEncoding textEncoding READ textEncoding WRITE setTextEncoding NOTIFY textEncodingChanged)
    Q_PROPERTY(int error READ error NOTIFY errorChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorChanged)
    Q_PROPERTY(qint64 position READ position WRITE setPosition NOTIFY positionChanged)
    Q_PROPERTY(bool atEnd READ atEnd NOTIFY positionChanged)
    Q_PROPERTY(bool exists READ exists NOTIFY pathChanged)

public:
    // The file layer's own values, combined by addition.
    enum OpenMode {
        NotOpen = QIODevice::NotOpen,
        OpenModeReadOnly = QIODevice::ReadOnly,
        OpenModeWriteOnly = QIODevice::WriteOnly,
        OpenModeReadWrite = QIODevice::ReadWrite,
        OpenModeAppend = QIODevice::Append,
        OpenModeTruncate = QIODevice::Truncate,
        OpenModeText = QIODevice::Text,
        OpenModeUnbuffered = QIODevice::Unbuffered,
    };
    Q_ENUM(OpenMode)

    enum Error {
        NoError = QFileDevice::NoError,
        ErrorRead = QFileDevice::ReadError,
        ErrorWrite = QFileDevice::WriteError,
        ErrorFatal = QFileDevice::FatalError,
        ErrorResource = QFileDevice::ResourceError,
        ErrorOpen = QFileDevice::OpenError,
        ErrorAbort = QFileDevice::AbortError,
        ErrorTimeOut = QFileDevice::TimeOutError,
        ErrorUnspecified = QFileDevice::UnspecifiedError,
        ErrorRemove = QFileDevice::RemoveError,
        ErrorRename = QFileDevice::RenameError,
        ErrorPosition = QFileDevice::PositionError,
        ErrorResize = QFileDevice::ResizeError,
        ErrorPermissions = QFileDevice::PermissionsError,
        ErrorCopy = QFileDevice::CopyError,
    };
    Q_ENUM(Error)

    enum TextEncoding {
        TextEncodingUnknown = StringUtility::TextEncodingUnknown,
        TextEncodingUtf8 = StringUtility::TextEncodingUtf8,
        TextEncodingLatin1 = StringUtility::TextEncodingLatin1,
        TextEncodingLocal8Bit = StringUtility::TextEncodingLocal8Bit,
        TextEncodingUtf16 = StringUtility::TextEncodingUtf16,
    };
    Q_ENUM(TextEncoding)

    explicit File(QObject* parent = nullptr);
    explicit File(const QString& path, QObject* parent = nullptr);
    explicit File(const QUrl& url, QObject* parent = nullptr);
    ~File() override;

    QString path() const { return m_file.fileName(); }
    void setPath(const QString& path);
    QUrl url() const;
    void setUrl(const QUrl& url);
    int openMode() const { return int(m_file.openMode()); }
    bool isReadable() const { return m_file.isReadable(); }
    bool isWritable() const { return m_file.isWritable(); }
    bool textMode() const { return m_file.isTextModeEnabled(); }
    void setTextMode(bool textMode);
    TextEncoding textEncoding() const { return m_textEncoding; }
    void setTextEncoding(TextEncoding encoding);
    int error() const { return int(m_file.error()); }
    QString errorString() const { return m_file.errorString(); }
    qint64 position() const { return m_file.pos(); }
    void setPosition(qint64 position);
    bool atEnd() const { return m_file.atEnd(); }
    bool exists() const { return m_file.exists(); }

    Q_INVOKABLE bool open(int openMode = OpenModeReadOnly | OpenModeText);
    Q_INVOKABLE void close();
    Q_INVOKABLE bool flush();
    Q_INVOKABLE bool reset();
    Q_INVOKABLE QString readLine();
    Q_INVOKABLE void writeLine(const QString& text);
    Q_INVOKABLE QVariant read(qint64 length);
    Q_INVOKABLE QVariant readAll();
    Q_INVOKABLE void write(const QJSValue& data);

signals:
    void pathChanged();
    void openModeChanged();
    void errorChanged();
    void positionChanged();
    void textEncodingChanged();

protected slots:
    void onBytesWritten(qint64 bytes);

private:
    void assignPath(const QString& resolvedPath);
    QByteArray readUtf16Line();
    void writeBytes(const QByteArray& bytes);

    QFile m_file;
    TextEncoding m_textEncoding = TextEncodingUtf8;
};
