/*
 * Copies text with its control characters replaced by visible escapes, in one pass that starts at
 * the first of them.
 */
#include "LogTextEscaper.h"

namespace {

bool needsEscape(ushort c)
{
    return c < 0x20 || c == 0x7f || c == 0x85 || c == 0x2028 || c == 0x2029;
}

} // namespace

QString LogTextEscaper::escaped(const QString& text)
{
    const QChar* begin = text.constData();
    const QChar* end = begin + text.size();
    const QChar* first = begin;
    while (first != end && !needsEscape(first->unicode()))
        ++first;
    // Text with nothing to escape is returned as a shared copy, so it costs no new buffer.
    if (first == end)
        return text;

    QString out;
    out.reserve(text.size() + 16);
    out.append(begin, int(first - begin));
    for (const QChar* p = first; p != end; ++p) {
        const ushort c = p->unicode();
        if (!needsEscape(c)) {
            out += *p;
            continue;
        }
        switch (c) {
        case '\n':
            out += QLatin1String("\\n");
            break;
        case '\r':
            out += QLatin1String("\\r");
            break;
        case '\t':
            out += QLatin1String("\\t");
            break;
        default:
            out += QStringLiteral("\\u%1").arg(c, 4, 16, QLatin1Char('0'));
            break;
        }
    }
    return out;
}
