#include "Utf8StreamDecoder.h"

namespace TerrixLoomcraft {

namespace {

// The length of the sequence a lead byte starts, or 0 for a byte that
// starts none (ASCII, a continuation byte, a byte UTF-8 never uses).
int sequenceLength(uchar lead)
{
    if ((lead & 0xe0) == 0xc0)
        return 2;
    if ((lead & 0xf0) == 0xe0)
        return 3;
    if ((lead & 0xf8) == 0xf0)
        return 4;
    return 0;
}

// Where the last complete character of the bytes ends: the start of a
// sequence cut by the end, or the size when none is cut.
int completeLength(const QByteArray& bytes)
{
    const int size = bytes.size();
    // A cut sequence has at most three of its bytes here; find its lead byte
    // behind at most two continuation bytes.
    for (int back = 1; back <= 3 && back <= size; ++back) {
        const auto byte = uchar(bytes.at(size - back));
        if ((byte & 0xc0) == 0x80)
            continue;
        const int length = sequenceLength(byte);
        return length > back ? size - back : size;
    }
    return size;
}

} // namespace

QString Utf8StreamDecoder::decode(const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return QString();
    QByteArray stream = m_pending.isEmpty() ? bytes : m_pending + bytes;
    const int complete = completeLength(stream);
    m_pending = stream.mid(complete);
    return QString::fromUtf8(stream.constData(), complete);
}

QString Utf8StreamDecoder::finish()
{
    const bool incomplete = !m_pending.isEmpty();
    m_pending.clear();
    return incomplete ? QString(QChar::ReplacementCharacter) : QString();
}

} // namespace TerrixLoomcraft
