#pragma once

#include <QByteArray>
#include <QString>
#include <QTextDecoder>
#include <memory>

namespace TerrixLoomcraft {

// Decodes a stream of UTF-8 chunks: a character whose bytes are split
// between two chunks is kept back and completed by the next one.
class Utf8StreamDecoder
{
public:
    Utf8StreamDecoder();

    QString decode(const QByteArray& bytes);
    // The end of the stream: a character left incomplete becomes U+FFFD.
    // The decoder then starts afresh.
    QString finish();

private:
    std::unique_ptr<QTextDecoder> m_decoder;
};

} // namespace TerrixLoomcraft
