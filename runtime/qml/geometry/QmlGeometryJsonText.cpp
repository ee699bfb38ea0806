#include "geometry/QmlGeometryJsonText.h"

#include <QJSValue>
#include <QJsonDocument>
#include <QJsonValue>

#include <cmath>
#include <cstdio>

namespace {

// Deeper values than this are handed to Qt's writer, which bounds its own
// depth; geometry maps are four levels deep.
constexpr int kMaxDepth = 64;

void writeString(QByteArray& out, const QString& text)
{
    out += '"';
    for (const QChar c : text) {
        const ushort u = c.unicode();
        switch (u) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (u < 0x20 || u >= 0x80) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(u));
                out += escaped;
            } else {
                out += char(u);
            }
        }
    }
    out += '"';
}

void writeNumber(QByteArray& out, double value)
{
    if (!std::isfinite(value)) {
        out += "null";
        return;
    }
    // Qt's formatting ignores the C locale, which the application object
    // sets from the environment (a decimal comma would break the text).
    out += QByteArray::number(value, 'g', 17);
}

bool write(QByteArray& out, const QVariant& value, int depth);

bool writeMap(QByteArray& out, const QVariantMap& map, int depth)
{
    out += '{';
    bool first = true;
    for (auto it = map.constBegin(); it != map.constEnd(); ++it) {
        if (!first)
            out += ',';
        first = false;
        writeString(out, it.key());
        out += ':';
        if (!write(out, it.value(), depth + 1))
            return false;
    }
    out += '}';
    return true;
}

bool write(QByteArray& out, const QVariant& value, int depth)
{
    if (depth > kMaxDepth)
        return false;
    switch (int(value.type())) {
    case QMetaType::QVariantMap:
        return writeMap(out, value.toMap(), depth);
    case QMetaType::QVariantList: {
        out += '[';
        const QVariantList list = value.toList();
        for (int i = 0; i < list.size(); ++i) {
            if (i)
                out += ',';
            if (!write(out, list.at(i), depth + 1))
                return false;
        }
        out += ']';
        return true;
    }
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        writeNumber(out, value.toDouble());
        return true;
    case QMetaType::Bool:
        out += value.toBool() ? "true" : "false";
        return true;
    case QMetaType::QString:
        writeString(out, value.toString());
        return true;
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        out += "null";
        return true;
    default:
        return false;
    }
}

} // namespace

QString QmlGeometryJsonText::fromMap(const QVariantMap& map)
{
    QByteArray out;
    out.reserve(4096);
    if (writeMap(out, map, 0))
        return QString::fromUtf8(out);
    // Values of other kinds (a script object, a date, a deep nesting) go
    // through Qt's writer, which knows them all.
    return QString::fromUtf8(QJsonDocument::fromVariant(map).toJson(QJsonDocument::Compact));
}
