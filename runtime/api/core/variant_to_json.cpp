/*
 * Builds JSON text by appending to one QString that each public function creates and passes down.
 * write_value picks a writer by the variant's stored type; the map and list writers call it again
 * for their members, so nested data is followed by recursion, as deep as it goes. Texts are copied
 * in runs between escapes, and numbers are formatted without regard to the locale.
 */
#include "core/variant_to_json.h"

#include <charconv>
#include <cmath>

namespace VexaRuntimeQt {

namespace {

// Declared ahead because write_map and write_list call it and it calls them.
void write_value(QString& out, const QVariant& value);

void write_string(QString& out, const QString& text)
{
    static constexpr char hex[] = "0123456789abcdef";
    out.append(QLatin1Char('"'));
    const QChar* const begin = text.constData();
    const QChar* const end = begin + text.size();
    const QChar* run = begin; // the characters written as they are, pending
    for (const QChar* c = begin; c != end; ++c) {
        const char16_t unit = c->unicode();
        if (unit >= 0x20 && unit != u'"' && unit != u'\\')
            continue;
        // Writes the pending run up to this character, then starts the next run after it, so the
        // character itself appears only in its escaped form. For a"b the run a goes out, then the
        // escaped quote, and b follows after the loop.
        out.append(run, static_cast<int>(c - run));
        run = c + 1;
        switch (unit) {
        case u'"':
            out.append(QLatin1String("\\\""));
            break;
        case u'\\':
            out.append(QLatin1String("\\\\"));
            break;
        case u'\b':
            out.append(QLatin1String("\\b"));
            break;
        case u'\f':
            out.append(QLatin1String("\\f"));
            break;
        case u'\n':
            out.append(QLatin1String("\\n"));
            break;
        case u'\r':
            out.append(QLatin1String("\\r"));
            break;
        case u'\t':
            out.append(QLatin1String("\\t"));
            break;
        default: {
            // The unit is below 0x20 here, so two hex digits after the fixed 00 are enough: U+001F
            // gives 1 and f. The array has no terminating zero, hence the explicit length.
            const char escape[] = { '\\', 'u', '0', '0', hex[unit >> 4], hex[unit & 0xF] };
            out.append(QLatin1String(escape, sizeof escape));
            break;
        }
        }
    }
    // The rest after the last escape, or the whole text when nothing needed escaping.
    out.append(run, static_cast<int>(end - run));
    out.append(QLatin1Char('"'));
}

// The shortest text that reads back to the same value, whatever the locale.
template <typename Number>
void write_number(QString& out, Number number)
{
    // Large enough for the number types passed in: a 64-bit integer takes at most 20 characters
    // and the shortest form of a double at most 24, as in -1.7976931348623157e+308.
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof text, number);
    out.append(QLatin1String(text, static_cast<int>(written.ptr - text)));
}

template <typename Floating>
void write_floating(QString& out, Floating number)
{
    // JSON has no notation for infinity or NaN; to_chars would write inf or nan, which a parser
    // refuses.
    if (std::isfinite(number))
        write_number(out, number);
    else
        out.append(QLatin1String("null"));
}

void write_map(QString& out, const QVariantMap& map)
{
    out.append(QLatin1Char('{'));
    bool first = true;
    for (auto member = map.constBegin(); member != map.constEnd(); ++member) {
        if (!first)
            out.append(QLatin1Char(','));
        first = false;
        write_string(out, member.key());
        out.append(QLatin1Char(':'));
        write_value(out, member.value());
    }
    out.append(QLatin1Char('}'));
}

void write_list(QString& out, const QVariantList& list)
{
    out.append(QLatin1Char('['));
    bool first = true;
    for (const QVariant& element : list) {
        if (!first)
            out.append(QLatin1Char(','));
        first = false;
        write_value(out, element);
    }
    out.append(QLatin1Char(']'));
}

void write_value(QString& out, const QVariant& value)
{
    // Must come before the switch: a null variant can still carry a type, and a null text would
    // otherwise be written as an empty string.
    if (value.isNull()) {
        out.append(QLatin1String("null"));
        return;
    }
    switch (value.userType()) {
    case QMetaType::Int:
        write_number(out, value.toInt());
        return;
    case QMetaType::UInt:
        write_number(out, value.toUInt());
        return;
    case QMetaType::LongLong:
        write_number(out, value.toLongLong());
        return;
    case QMetaType::ULongLong:
        write_number(out, value.toULongLong());
        return;
    // Qt gives long a type id of its own, even where it is as wide as long long. Without this case
    // it would reach the default and be written in quotes.
    case QMetaType::Long:
        write_number(out, value.value<long>());
        return;
    case QMetaType::Double:
        write_floating(out, value.toDouble());
        return;
    case QMetaType::Float:
        // Written as a float, since the shortest text depends on the type: 0.1f gives 0.1, but
        // widened to double it would give 0.10000000149011612.
        write_floating(out, value.toFloat());
        return;
    case QMetaType::Bool:
        out.append(value.toBool() ? QLatin1String("true") : QLatin1String("false"));
        return;
    case QMetaType::QVariantMap:
        write_map(out, value.toMap());
        return;
    case QMetaType::QVariantList:
        write_list(out, value.toList());
        return;
    default:
        // Texts, and every other type by its text form (dates, byte arrays).
        write_string(out, value.toString());
        return;
    }
}

} // namespace

QString variant_to_json(const QVariant& value)
{
    QString out;
    write_value(out, value);
    return out;
}

// Goes straight to the map writer, past the null test in write_value, so the outermost text is an
// object even for a default-constructed map.
QString variant_map_to_json(const QVariantMap& map)
{
    QString out;
    write_map(out, map);
    return out;
}

QString variant_list_to_json(const QVariantList& list)
{
    QString out;
    write_list(out, list);
    return out;
}

} // namespace VexaRuntimeQt
