#include "portal/PortalRestValue.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/Envelope.h"
#include "geometry/Geometry.h"
#include "geometry/geometry_json.h"
#include "vocabulary/portal_item_types.h"
#include "vocabulary/portal_value_texts.h"

#include <QVariantList>

#include <cmath>
#include <limits>

namespace VexaRuntimeQt {

namespace {

bool is_null_variant(const QVariant& value)
{
    return !value.isValid() || value.isNull();
}

// Sets `value` at path[index..] inside `map`. Each level is taken out of its
// parent before it changes, so it is the only holder of its data and the
// insertion does not copy it.
void set_at_path(QVariantMap& map, const QStringList& path, int index, const QVariant& value)
{
    const QString& key = path.at(index);
    if (index + 1 == path.size()) {
        map.insert(key, value);
        return;
    }
    auto it = map.find(key);
    QVariantMap child;
    if (it == map.end()) {
        it = map.insert(key, QVariant());
    } else {
        child = it->toMap();
        *it = QVariant();
    }
    set_at_path(child, path, index + 1, value);
    *it = child;
}

bool is_number_type(int type)
{
    return type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::Double || type == QMetaType::UInt
        || type == QMetaType::ULongLong;
}

QString text_of(const QVariant& value)
{
    switch (int(value.type())) {
    case QMetaType::Int:
        return QString::number(value.toInt());
    case QMetaType::UInt:
        return QString::number(value.toUInt());
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', 6);
    case QMetaType::QVariantList:
    case QMetaType::QStringList:
    case QMetaType::QVariantMap:
        return QString();
    default:
        return value.toString();
    }
}

} // namespace

PortalRestValue::PortalRestValue() = default;

PortalRestValue::PortalRestValue(const QVariantMap& values)
    : m_values(values)
{ }

PortalRestValue::PortalRestValue(const QVariant& value)
    : m_values(value.toMap())
{ }

PortalRestValue::PortalRestValue(const PortalRestValue& other) = default;

PortalRestValue& PortalRestValue::operator=(const PortalRestValue& other) = default;

PortalRestValue::~PortalRestValue() = default;

void PortalRestValue::setPortal(const Portal*) { }

PortalRestValue PortalRestValue::item(const QString& key) const
{
    PortalRestValue bound;
    // A bound value only writes through when its parent is writable; one
    // taken from a const value is only read.
    bound.m_parent = const_cast<PortalRestValue*>(this);
    bound.m_key = key;
    return bound;
}

QVariant PortalRestValue::toVariant() const
{
    if (!m_parent)
        return m_values;
    return m_parent->toMap().value(m_key);
}

QVariantMap PortalRestValue::toMap() const
{
    if (!m_parent)
        return m_values;
    return toVariant().toMap();
}

void PortalRestValue::setValue(const QVariant& value)
{
    QVariant stored = value;
    if (value.type() == QVariant::StringList) {
        QVariantList list;
        for (const QString& text : value.toStringList())
            list.append(text);
        stored = list;
    } else if (value.type() == QVariant::DateTime) {
        const QDateTime time = value.toDateTime();
        stored = time.isNull() ? QVariant() : QVariant(qlonglong(time.toMSecsSinceEpoch()));
    }
    if (m_parent) {
        store(stored);
        return;
    }
    m_values = stored.type() == QVariant::Map ? stored.toMap() : QVariantMap();
}

void PortalRestValue::store(const QVariant& value)
{
    QStringList path;
    PortalRestValue* top = this;
    while (top->m_parent) {
        path.prepend(top->m_key);
        top = top->m_parent;
    }
    set_at_path(top->m_values, path, 0, value);
}

void PortalRestValue::setMap(const QVariantMap& map)
{
    setValue(map);
}

bool PortalRestValue::is_null() const
{
    if (!m_parent)
        return m_values.isEmpty();
    return is_null_variant(toVariant());
}

bool PortalRestValue::isEmpty() const
{
    return is_null();
}

void PortalRestValue::clear()
{
    setValue(QVariant());
}

bool PortalRestValue::contains(const QString& key) const
{
    return toMap().contains(key);
}

void PortalRestValue::remove(const QString& key)
{
    QVariantMap map = toMap();
    map.remove(key);
    setValue(map);
    m_upload_parts.remove(key);
}

void PortalRestValue::assign(const PortalRestValue& other)
{
    setValue(other.toVariant());
    m_upload_parts = other.m_upload_parts;
}

QVariantMap PortalRestValue::uploadParts() const
{
    return m_upload_parts;
}

QString PortalRestValue::toJson() const
{
    return variant_to_json(toVariant());
}

void PortalRestValue::setJson(const QString& json)
{
    QVariantMap map;
    if (!json_to_variant_map(map, json))
        map.clear();
    setValue(map);
}

QString PortalRestValue::toString() const
{
    return text_of(toVariant());
}

void PortalRestValue::setString(const QString& value)
{
    setValue(value);
}

bool PortalRestValue::toBool(bool defaultValue) const
{
    const QVariant value = toVariant();
    if (is_null_variant(value))
        return defaultValue;
    switch (int(value.type())) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::QString:
    case QMetaType::QByteArray:
    case QMetaType::QChar:
        return value.toBool();
    default:
        return defaultValue;
    }
}

void PortalRestValue::setBool(bool value)
{
    setValue(value);
}

int PortalRestValue::toInt(int defaultValue) const
{
    const QVariant value = toVariant();
    if (is_null_variant(value))
        return defaultValue;
    switch (int(value.type())) {
    case QMetaType::Int:
        return value.toInt();
    case QMetaType::LongLong: {
        // A number beyond 32 bits is no count of this field: wrapping it
        // would give a plausible but wrong value.
        const qlonglong wide = value.toLongLong();
        return wide >= std::numeric_limits<int>::min() && wide <= std::numeric_limits<int>::max() ? int(wide)
                                                                                                  : defaultValue;
    }
    case QMetaType::Double:
        return bounded_int32(value.toDouble(), Fraction::truncate).value_or(defaultValue);
    default:
        return defaultValue;
    }
}

void PortalRestValue::setInt(int value)
{
    setValue(value);
}

qint64 PortalRestValue::toInt64(qint64 defaultValue) const
{
    const QVariant value = toVariant();
    if (is_null_variant(value))
        return defaultValue;
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return value.toLongLong();
    case QMetaType::UInt:
        return qint64(value.toUInt());
    case QMetaType::ULongLong:
        return value.toULongLong() <= quint64(std::numeric_limits<qint64>::max()) ? qint64(value.toULongLong())
                                                                                  : defaultValue;
    case QMetaType::Double:
        return bounded_int64(value.toDouble(), Fraction::truncate).value_or(defaultValue);
    case QMetaType::QString: {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok);
        return ok ? parsed : defaultValue;
    }
    default:
        return defaultValue;
    }
}

void PortalRestValue::setInt64(qint64 value)
{
    setValue(qlonglong(value));
}

double PortalRestValue::toDouble(double defaultValue) const
{
    const QVariant value = toVariant();
    switch (int(value.type())) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return defaultValue;
    }
}

void PortalRestValue::setDouble(double value)
{
    setValue(value);
}

QDateTime PortalRestValue::toDateTime() const
{
    const QDateTime time = QDateTime::fromMSecsSinceEpoch(toInt64(0));
    return time.isValid() ? time : QDateTime::fromMSecsSinceEpoch(0);
}

void PortalRestValue::setDateTime(const QDateTime& value)
{
    setValue(value);
}

QUrl PortalRestValue::toUrl() const
{
    const QVariant value = toVariant();
    if (value.type() == QVariant::Url)
        return value.toUrl();
    if (value.type() == QVariant::String)
        return QUrl(value.toString(), QUrl::TolerantMode);
    return QUrl();
}

void PortalRestValue::setUrl(const QUrl& value)
{
    setValue(value);
}

void PortalRestValue::setUrlText(const QUrl& value)
{
    setValue(value.toString(QUrl::FullyEncoded));
}

QStringList PortalRestValue::toStringList() const
{
    const QVariant value = toVariant();
    QStringList list;
    if (value.type() != QVariant::List && value.type() != QVariant::StringList)
        return list;
    for (const QVariant& element : value.toList())
        list.append(text_of(element));
    return list;
}

void PortalRestValue::setStringList(const QStringList& value)
{
    setValue(value);
}

Envelope PortalRestValue::toEnvelope() const
{
    const QVariant value = toVariant();
    if (value.type() == QVariant::Map) {
        // An object without its four bounds describes no extent (the reader
        // would take the missing ones as 0).
        const QVariantMap object = value.toMap();
        for (const char* bound : { "xmin", "ymin", "xmax", "ymax" }) {
            if (!object.contains(QLatin1String(bound)))
                return Envelope();
        }
        return envelope_from_json(variant_map_to_json(object));
    }
    if (value.type() != QVariant::List)
        return Envelope();
    const QVariantList corners = value.toList();
    if (corners.size() != 2)
        return Envelope();
    double numbers[4];
    for (int corner = 0; corner < 2; ++corner) {
        const QVariant& point = corners.at(corner);
        if (point.type() != QVariant::List)
            return Envelope();
        const QVariantList xy = point.toList();
        if (xy.size() != 2)
            return Envelope();
        for (int axis = 0; axis < 2; ++axis) {
            const QVariant& number = xy.at(axis);
            if (!is_number_type(int(number.type())) || !std::isfinite(number.toDouble()))
                return Envelope();
            numbers[corner * 2 + axis] = number.toDouble();
        }
    }
    return Envelope(numbers[0], numbers[1], numbers[2], numbers[3]);
}

void PortalRestValue::setEnvelope(const Geometry& value)
{
    QVariantMap object;
    if (value.isEmpty() || !json_to_variant_map(object, geometry_to_json(value))) {
        setValue(QVariant());
        return;
    }
    setValue(object);
}

PortalAccess PortalRestValue::toAccess(PortalAccess defaultValue) const
{
    return PortalAccess(portal_access_from_text(toString(), defaultValue));
}

void PortalRestValue::setAccess(PortalAccess value)
{
    setValue(portal_access_to_text(value));
}

PortalItemType PortalRestValue::toItemType() const
{
    return PortalItemType(portal_item_type_from_text(toString()));
}

void PortalRestValue::setItemType(PortalItemType value)
{
    setValue(portal_item_type_to_text(value));
}

PortalMode PortalRestValue::toPortalMode() const
{
    return PortalMode(portal_mode_from_text(toString()));
}

void PortalRestValue::setPortalMode(PortalMode value)
{
    setValue(portal_mode_to_text(value));
}

PortalFileType PortalRestValue::toFileType() const
{
    return PortalFileType(portal_file_type_from_text(toString()));
}

void PortalRestValue::setFileType(PortalFileType value)
{
    setValue(portal_file_type_to_text(value));
}

PortalStatus PortalRestValue::toStatus() const
{
    return PortalStatus(portal_job_status_from_text(toString()));
}

QString PortalRestValue::uploadPartPath() const
{
    if (!m_parent)
        return QString();
    const QVariant part = m_parent->m_upload_parts.value(m_key);
    return part.type() == QVariant::String ? part.toString() : QString();
}

void PortalRestValue::setUploadPartPath(const QString& path)
{
    if (!m_parent)
        return;
    if (path.isNull())
        m_parent->m_upload_parts.remove(m_key);
    else
        m_parent->m_upload_parts.insert(m_key, path);
}

QByteArray PortalRestValue::uploadPartData() const
{
    if (!m_parent)
        return QByteArray();
    const QVariant part = m_parent->m_upload_parts.value(m_key);
    return part.type() == QVariant::ByteArray ? part.toByteArray() : QByteArray();
}

void PortalRestValue::setUploadPartData(const QByteArray& data)
{
    if (!m_parent)
        return;
    if (data.isNull())
        m_parent->m_upload_parts.remove(m_key);
    else
        m_parent->m_upload_parts.insert(m_key, data);
}

QString PortalRestValue::uploadPartText() const
{
    return QString::fromUtf8(uploadPartData());
}

void PortalRestValue::setUploadPartText(const QString& text)
{
    setUploadPartData(text.isNull() ? QByteArray() : text.toUtf8());
}

} // namespace VexaRuntimeQt
