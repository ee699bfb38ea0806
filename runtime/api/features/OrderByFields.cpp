#include "features/OrderByFields.h"

#include "core/variant_to_json.h"

#include <QVariantList>
#include <QVariantMap>

namespace VexaRuntimeQt {

namespace {

// A direction as applications write it, in any letter case.
bool order_of_text(const QStringRef& text, OrderByFields& order)
{
    if (text.compare(QLatin1String("ASC"), Qt::CaseInsensitive) == 0)
        order = OrderByFieldsAscending;
    else if (text.compare(QLatin1String("DESC"), Qt::CaseInsensitive) == 0)
        order = OrderByFieldsDescending;
    else
        return false;
    return true;
}

// Whether the text form the order is written in can carry the name: it
// parts entries at "," and a name from its direction at a blank, so a name
// holding either would read back as other fields.
bool text_carries(const QStringRef& name)
{
    for (const QChar c : name) {
        if (c == QLatin1Char(',') || c.isSpace())
            return false;
    }
    return true;
}

// "NAME", "NAME ASC" or "NAME desc", blanks around each part allowed.
bool field_of_entry(const QStringRef& entry, OrderByField& field)
{
    const QStringRef trimmed = entry.trimmed();
    int blank = 0;
    while (blank < trimmed.size() && !trimmed.at(blank).isSpace())
        ++blank;
    const QStringRef name = trimmed.left(blank);
    const QStringRef direction = trimmed.mid(blank).trimmed();
    OrderByFields order = OrderByFieldsAscending;
    if (name.isEmpty() || !text_carries(name) || (!direction.isEmpty() && !order_of_text(direction, order)))
        return false;
    field = { name.toString(), order };
    return true;
}

// An order number (0 or 1) or a direction text; absent or null is ascending.
bool order_of_member(const QVariant& member, OrderByFields& order)
{
    switch (member.userType()) {
    case QMetaType::UnknownType:
    case QMetaType::Nullptr:
        order = OrderByFieldsAscending;
        return true;
    case QMetaType::QString: {
        const QString text = member.toString();
        return order_of_text(QStringRef(&text).trimmed(), order);
    }
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float: {
        const double number = member.toDouble();
        if (number != OrderByFieldsAscending && number != OrderByFieldsDescending)
            return false;
        order = number == OrderByFieldsDescending ? OrderByFieldsDescending : OrderByFieldsAscending;
        return true;
    }
    default:
        return false;
    }
}

bool field_of_object(const QVariantMap& object, OrderByField& field)
{
    const QVariant name = object.value(QStringLiteral("fieldName"));
    if (name.userType() != QMetaType::QString)
        return false;
    const QString trimmed = name.toString().trimmed();
    OrderByFields order = OrderByFieldsAscending;
    if (trimmed.isEmpty() || !text_carries(QStringRef(&trimmed))
        || !order_of_member(object.value(QStringLiteral("order")), order))
        return false;
    field = { trimmed, order };
    return true;
}

Order_by_fields_reading unreadable(const QString& entry)
{
    return { {}, QStringLiteral("Invalid orderByFields entry: '%1'").arg(entry) };
}

} // namespace

QString order_by_fields_to_text(int order)
{
    return order == OrderByFieldsDescending ? QStringLiteral("DESC") : QStringLiteral("ASC");
}

Order_by_fields_reading order_by_fields_from_json(const QVariant& member)
{
    Order_by_fields_reading reading;
    OrderByField field;
    if (member.userType() == QMetaType::QString) {
        const QString text = member.toString();
        // A text of blanks asks for no order, as an empty one does.
        if (text.trimmed().isEmpty())
            return reading;
        for (const QStringRef& entry : text.splitRef(QLatin1Char(','))) {
            if (!field_of_entry(entry, field))
                return unreadable(entry.toString());
            reading.fields.append(field);
        }
        return reading;
    }
    if (!member.isValid() || member.userType() == QMetaType::Nullptr)
        return reading;
    if (member.userType() != QMetaType::QVariantList)
        return unreadable(variant_to_json(member));
    for (const QVariant& element : member.toList()) {
        if (element.userType() == QMetaType::QString) {
            const QString entry = element.toString();
            if (!field_of_entry(QStringRef(&entry), field))
                return unreadable(entry);
        } else if (element.userType() != QMetaType::QVariantMap || !field_of_object(element.toMap(), field)) {
            return unreadable(variant_to_json(element));
        }
        reading.fields.append(field);
    }
    return reading;
}

} // namespace VexaRuntimeQt
