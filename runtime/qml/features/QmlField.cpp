#include "features/QmlField.h"

#include "core/QmlJsonUtility.h"
#include "core/QmlLogging.h"
#include "core/variant_integers.h"
#include "features/QmlDomainFactory.h"

#include <QDateTime>
#include <QImage>
#include <QUuid>

#include <array>

using VexaRuntimeQt::Field;

QmlField::QmlField(QObject* parent)
    : QmlObject(parent)
{ }

QmlField::QmlField(const Field& field, QObject* parent)
    : QmlObject(parent)
    , m_field(field)
{ }

QmlField::~QmlField() = default;

QString QmlField::runtimeJsonText() const
{
    return m_field.toJson();
}

void QmlField::setJson(const QVariantMap& json)
{
    m_field.setJson(QmlJsonUtility::toJsonString(json));
}

QmlEnums::FieldType QmlField::fieldType() const
{
    return static_cast<QmlEnums::FieldType>(m_field.fieldType());
}

QString QmlField::fieldTypeString() const
{
    return fieldTypeString(m_field.fieldType());
}

QString QmlField::name() const
{
    return m_field.name();
}

QString QmlField::alias() const
{
    return m_field.alias();
}

int QmlField::length() const
{
    return m_field.length();
}

bool QmlField::isEditable() const
{
    return m_field.isEditable();
}

QmlDomain* QmlField::domain() const
{
    return QmlDomainFactory::create(m_field.domain(), nullptr);
}

QString QmlField::fieldTypeString(int fieldType)
{
    static const std::array<const char*, 14> names { "", "vexaFieldTypeInteger", "vexaFieldTypeSmallInteger",
        "vexaFieldTypeDouble", "vexaFieldTypeSingle", "vexaFieldTypeDate", "vexaFieldTypeString",
        "vexaFieldTypeGeometry", "vexaFieldTypeOID", "vexaFieldTypeBlob", "vexaFieldTypeGlobalID", "vexaFieldTypeGUID",
        "vexaFieldTypeRaster", "vexaFieldTypeXML" };
    if (fieldType < 0 || fieldType >= int(names.size()))
        return {};
    return QString::fromLatin1(names[std::size_t(fieldType)]);
}

int QmlField::valueType(int fieldType)
{
    switch (fieldType) {
    case QmlEnums::FieldTypeInteger:
    case QmlEnums::FieldTypeSmallInteger:
        return QMetaType::Int;
    case QmlEnums::FieldTypeDouble:
    case QmlEnums::FieldTypeSingle:
        return QMetaType::Double;
    case QmlEnums::FieldTypeDate:
        return QMetaType::QDateTime;
    case QmlEnums::FieldTypeString:
        return QMetaType::QString;
    case QmlEnums::FieldTypeGeometry:
    case QmlEnums::FieldTypeXML:
        return QMetaType::User;
    case QmlEnums::FieldTypeObjectId:
        return QMetaType::LongLong;
    case QmlEnums::FieldTypeBlob:
        return QMetaType::QByteArray;
    case QmlEnums::FieldTypeGlobalId:
    case QmlEnums::FieldTypeGuid:
        return QMetaType::QUuid;
    case QmlEnums::FieldTypeRaster:
        return QMetaType::QImage;
    default:
        return QMetaType::UnknownType;
    }
}

bool QmlField::convertValueType(QVariant& value, const Field& field)
{
    const int type = field.fieldType();
    qCDebug(qmlFeatureCategory) << Q_FUNC_INFO << type << field.toJson();
    const int target = valueType(type);
    if (value.userType() == target)
        return false;
    if (type == QmlEnums::FieldTypeDate) {
        // Dates travel as milliseconds since the epoch, in UTC; a value that
        // is no number is no date.
        std::optional<qint64> milliseconds = VexaRuntimeQt::bounded_int64(value, VexaRuntimeQt::Fraction::truncate);
        bool isNumber = false;
        const double asDouble = milliseconds ? 0.0 : value.toDouble(&isNumber);
        if (!milliseconds && isNumber)
            milliseconds = VexaRuntimeQt::bounded_int64(asDouble, VexaRuntimeQt::Fraction::truncate);
        if (!milliseconds)
            return false;
        value = QDateTime::fromMSecsSinceEpoch(*milliseconds, Qt::UTC);
        qCDebug(qmlFeatureCategory) << Q_FUNC_INFO << value.toDateTime();
        return true;
    }
    if (target == QMetaType::UnknownType || target == QMetaType::User || !value.canConvert(target))
        return false;
    QVariant converted = value;
    if (!converted.convert(target))
        return false;
    value = converted;
    return true;
}

#include "moc_QmlField.cpp"
