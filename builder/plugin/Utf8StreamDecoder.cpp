#include "Utf8StreamDecoder.h"

#include <QTextCodec>

namespace TerrixLoomcraft {

namespace {

constexpr int kUtf8Mib = 106;

std::unique_ptr<QTextDecoder> makeUtf8Decoder()
{
    return std::unique_ptr<QTextDecoder>(QTextCodec::codecForMib(kUtf8Mib)->makeDecoder());
}

} // namespace

Utf8StreamDecoder::Utf8StreamDecoder()
    : m_decoder(makeUtf8Decoder())
{ }

QString Utf8StreamDecoder::decode(const QByteArray& bytes)
{
    return bytes.isEmpty() ? QString() : m_decoder->toUnicode(bytes);
}

QString Utf8StreamDecoder::finish()
{
    const bool incomplete = m_decoder->needsMoreData();
    m_decoder = makeUtf8Decoder();
    return incomplete ? QString(QChar::ReplacementCharacter) : QString();
}

} // namespace TerrixLoomcraft
