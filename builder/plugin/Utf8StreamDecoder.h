#pragma once

#include <QByteArray>
#include <QString>

namespace TerrixLoomcraft {

// Decodes a stream of UTF-8 chunks: the bytes of a character that the end of
// a chunk cuts are kept back and decoded with the next chunk. Everything else
// decodes as QString::fromUtf8 decodes it, invalid bytes included.
class Utf8StreamDecoder
{
public:
    QString decode(const QByteArray& bytes);
    // The end of the stream: a character left incomplete becomes U+FFFD.
    // The decoder then starts afresh.
    QString finish();

private:
    QByteArray m_pending;
};

} // namespace TerrixLoomcraft
