#include "File.h"

#include "FileUtility.h"
#include "base/VelkitLogging.h"

namespace {

constexpr qint64 kUtf16PeekSize = 4096;
const char kUtf16LineFeed[] = { '\n', '\0' };
const char kUtf16CarriageReturnLineFeed[] = { '\r', '\0', '\n', '\0' };

} // namespace

File::File(QObject* parent)
    : VelkitObject(parent)
{
    connect(&m_file, &QFile::bytesWritten, this, &File::onBytesWritten);
    connect(this, &File::openModeChanged, this, &File::positionChanged);
}

File::File(const QString& path, QObject* parent)
    : File(parent)
{
    m_file.setFileName(FileUtility::resolvedPath(path, true));
}

File::File(const QUrl& url, QObject* parent)
    : File(parent)
{
    m_file.setFileName(FileUtility::resolvedUrlPath(url, true));
}

File::~File()
{
    if (m_file.isOpen()) {
        m_file.close();
        emit openModeChanged();
    }
}

void File::setPath(const QString& path)
{
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << path;
    if (m_file.isOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "File is open:" << m_file.fileName();
        return;
    }
    assignPath(FileUtility::resolvedPath(path, true));
}

QUrl File::url() const
{
    return FileUtility::pathUrl(m_file.fileName());
}

void File::setUrl(const QUrl& url)
{
    if (url == this->url())
        return;
    qCDebug(velkitFileCategory) << Q_FUNC_INFO << url;
    if (m_file.isOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "File is open:" << m_file.fileName();
        return;
    }
    // Already expanded: a variable's value is not expanded a second time.
    assignPath(FileUtility::resolvedUrlPath(url, true));
}

void File::assignPath(const QString& resolvedPath)
{
    if (resolvedPath == m_file.fileName())
        return;
    m_file.setFileName(resolvedPath);
    emit pathChanged();
}

void File::setTextMode(bool textMode)
{
    if (textMode == m_file.isTextModeEnabled())
        return;
    m_file.setTextModeEnabled(textMode);
    emit openModeChanged();
}

void File::setTextEncoding(TextEncoding encoding)
{
    if (encoding == m_textEncoding)
        return;
    m_textEncoding = encoding;
    emit textEncodingChanged();
}

void File::setPosition(qint64 position)
{
    if (m_file.seek(position))
        emit positionChanged();
    else
        emit errorChanged();
}

bool File::open(int openMode)
{
    if (!m_file.open(QIODevice::OpenMode(openMode))) {
        emit errorChanged();
        return false;
    }
    emit pathChanged();
    emit openModeChanged();
    return true;
}

void File::close()
{
    if (!m_file.isOpen())
        return;
    m_file.close();
    emit openModeChanged();
}

bool File::flush()
{
    if (!m_file.flush()) {
        emit errorChanged();
        return false;
    }
    emit positionChanged();
    return true;
}

bool File::reset()
{
    if (!m_file.reset()) {
        emit errorChanged();
        return false;
    }
    emit positionChanged();
    return true;
}

QString File::readLine()
{
    if (!m_file.isOpen()) {
        qCWarning(velkitFileCategory) << Q_FUNC_INFO << "File not open";
        return {};
    }
    // In UTF-8 and the 8-bit encodings a line-feed byte is always a line
    // feed; in UTF-16 it may be half of another character.
    const QByteArray bytes = m_textEncoding == TextEncodingUtf16 ? readUtf16Line() : m_file.readLine();
    emit positionChanged();
    return StringUtility::toString(bytes, m_textEncoding);
}

// Reads whole little-endian code units up to and including the unit 0x000A.
// The file layer's text mode drops every carriage-return byte, which would
// tear UTF-16 apart, so the line is read raw and only a carriage-return unit
// before the line feed is dropped.
QByteArray File::readUtf16Line()
{
    const bool textMode = m_file.isTextModeEnabled();
    m_file.setTextModeEnabled(false);

    QByteArray line;
    for (;;) {
        const QByteArray chunk = m_file.peek(kUtf16PeekSize);
        if (chunk.isEmpty())
            break;
        int take = -1;
        for (int i = 0; i + 1 < chunk.size(); i += 2) {
            if (chunk.at(i) == '\n' && chunk.at(i + 1) == '\0') {
                take = i + 2;
                break;
            }
        }
        const bool lineEnds = take >= 0;
        if (!lineEnds) {
            take = chunk.size() & ~1;
            if (take == 0)
                take = chunk.size(); // a lone last byte, which belongs to no unit
        }
        line += m_file.read(take);
        if (lineEnds)
            break;
    }

    m_file.setTextModeEnabled(textMode);
    if (textMode && line.endsWith(QByteArray(kUtf16CarriageReturnLineFeed, 4)))
        line.replace(line.size() - 4, 4, QByteArray(kUtf16LineFeed, 2));
    return line;
}

void File::writeLine(const QString& text)
{
    QByteArray bytes = StringUtility::toStringData(text, m_textEncoding);
    bytes += StringUtility::toStringData(QStringLiteral("\n"), m_textEncoding);
    writeBytes(bytes);
}

QVariant File::read(qint64 length)
{
    if (!m_file.isOpen())
        return QByteArray();
    const QByteArray bytes = m_file.read(length);
    emit positionChanged();
    return bytes;
}

QVariant File::readAll()
{
    if (!m_file.isOpen())
        return QByteArray();
    const QByteArray bytes = m_file.readAll();
    emit positionChanged();
    return bytes;
}

void File::write(const QJSValue& data)
{
    writeBytes(StringUtility::toValueData(data, m_textEncoding));
}

void File::writeBytes(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return;
    if (m_file.write(bytes) < 0) {
        emit errorChanged();
        return;
    }
    // A plain file reports no bytes written, so the new position is told here.
    emit positionChanged();
}

void File::onBytesWritten(qint64 bytes)
{
    Q_UNUSED(bytes)
    emit positionChanged();
}
