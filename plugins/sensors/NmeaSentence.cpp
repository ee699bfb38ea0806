#include "NmeaSentence.h"

namespace {
// Both letter cases count: a device writing lower-case digits still sends a
// valid sentence.
int hexDigit(const QByteArray& line, int index)
{
    if (index >= line.size())
        return 0;
    const char c = line.at(index);
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return 0;
}
} // namespace

bool NmeaSentence::isChecksumValid(const QByteArray& line)
{
    unsigned char sum = 0;
    for (int i = 1; i < line.size(); ++i) {
        const char c = line.at(i);
        if (c == '\0')
            return false;
        if (c == '*')
            return sum == hexDigit(line, i + 1) * 16 + hexDigit(line, i + 2);
        sum ^= static_cast<unsigned char>(c);
    }
    return false;
}

bool NmeaSentence::parse(const QByteArray& line, NmeaSentence* sentence)
{
    QStringList fields = QString::fromUtf8(line).split(QLatin1Char(','));
    if (fields.size() < 3 || !fields.first().startsWith(QLatin1Char('$')) || fields.first().size() < 3)
        return false;
    const QStringList last = fields.last().split(QLatin1Char('*'));
    if (last.size() != 2)
        return false;

    const QString first = fields.takeFirst();
    if (first.at(1) == QLatin1Char('P')) {
        sentence->talker = QStringLiteral("P");
        sentence->type = first.mid(2);
    } else {
        sentence->talker = first.mid(1, 2);
        sentence->type = first.mid(3);
    }
    fields.last() = last.first();
    sentence->fields = fields;
    sentence->checksumValid = isChecksumValid(line);
    return true;
}
