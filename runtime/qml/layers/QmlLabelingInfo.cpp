/*
 * Exposes the labelling rule of a layer to QML: placement, expression, symbol, scale range and
 * filter. Values live in the public object behind m_info, and getters read them from there on each
 * call. Most setters compare with the stored value first, so their change signal marks a real
 * change; setJson() and setSymbol() signal without comparing. A static helper turns placement
 * numbers into the names used in service JSON.
 */
#include "layers/QmlLabelingInfo.h"

#include "core/QmlJsonUtility.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlSymbolFactory.h"

#include <QMetaEnum>

using VexaRuntimeQt::LabelingInfo;

QmlLabelingInfo::QmlLabelingInfo(QObject* parent)
    : QmlObject(parent)
    , m_info(new LabelingInfo(this))
{ }

// An object of another type leaves m_info null: getters then return defaults. The object passed in
// is not reparented.
QmlLabelingInfo::QmlLabelingInfo(QObject* rtObject, QObject* parent)
    : QmlObject(parent)
    , m_info(qobject_cast<LabelingInfo*>(rtObject))
{ }

QmlLabelingInfo::~QmlLabelingInfo() = default;

QObject* QmlLabelingInfo::rtObject()
{
    return m_info;
}

const QObject* QmlLabelingInfo::rtObject() const
{
    return m_info;
}

QString QmlLabelingInfo::runtimeJsonText() const
{
    return m_info ? m_info->toJson() : QString();
}

void QmlLabelingInfo::setJson(const QVariantMap& json)
{
    if (!m_info)
        return;
    // The JSON may touch any of the values and nothing here tells which, so all the change signals
    // follow, after the whole object has been read.
    m_info->fromJson(QmlJsonUtility::toJsonString(json));
    emit labelPlacementChanged();
    emit labelExpressionChanged();
    emit useCodedValuesChanged();
    emit symbolChanged();
    emit minScaleChanged();
    emit maxScaleChanged();
    emit whereChanged();
}

QmlEnums::LabelPlacement QmlLabelingInfo::labelPlacement() const
{
    return static_cast<QmlEnums::LabelPlacement>(
        m_info ? m_info->labelPlacement() : int(QmlEnums::LabelPlacementUnknown));
}

void QmlLabelingInfo::setLabelPlacement(QmlEnums::LabelPlacement placement)
{
    if (!m_info || m_info->labelPlacement() == placement)
        return;
    m_info->setLabelPlacement(placement);
    emit labelPlacementChanged();
}

QString QmlLabelingInfo::labelPlacementString() const
{
    // The argument selects the static overload that takes an int.
    return labelPlacementString(labelPlacement());
}

// The service names a placement by the tail of its key after its group's
// prefix ("LabelPlacementPointAboveCenter" gives "AboveCenter").
QString QmlLabelingInfo::labelPlacementString(int placement)
{
    // This name does not follow the pattern of prefix and key tail, so it is answered before the
    // ranges are tested.
    if (placement == QmlEnums::LabelPlacementPolygonAboveCenter)
        return QStringLiteral("vexaServerPolygonPlacementAlwaysHorizontal");
    // Both range tests rely on the enum keeping each group's values together between the two named
    // ends. A placement added outside them comes out as "default".
    const bool point = placement >= QmlEnums::LabelPlacementPointAboveCenter
        && placement <= QmlEnums::LabelPlacementPointCenterRight;
    const bool line
        = placement >= QmlEnums::LabelPlacementLineAboveAfter && placement <= QmlEnums::LabelPlacementLineCenterEnd;
    if (!point && !line)
        return QStringLiteral("default");
    const QMetaEnum keys = QMetaEnum::fromType<QmlEnums::LabelPlacement>();
    // valueToKey() gives null for a number without a key; the text is then empty and the result is
    // the bare prefix.
    const QString key = QString::fromLatin1(keys.valueToKey(placement));
    const QString group = point ? QStringLiteral("LabelPlacementPoint") : QStringLiteral("LabelPlacementLine");
    const QString prefix
        = point ? QStringLiteral("vexaServerPointLabelPlacement") : QStringLiteral("vexaServerLinePlacement");
    // For LabelPlacementLineAboveAfter the 18 characters of "LabelPlacementLine" are cut off,
    // which gives "vexaServerLinePlacementAboveAfter".
    return prefix + key.mid(group.size());
}

QString QmlLabelingInfo::labelExpression() const
{
    return m_info ? m_info->labelExpression() : QString();
}

void QmlLabelingInfo::setLabelExpression(const QString& expression)
{
    if (!m_info || m_info->labelExpression() == expression)
        return;
    m_info->setLabelExpression(expression);
    emit labelExpressionChanged();
}

bool QmlLabelingInfo::useCodedValues() const
{
    return m_info && m_info->useCodedValues();
}

void QmlLabelingInfo::setUseCodedValues(bool use)
{
    if (!m_info || m_info->useCodedValues() == use)
        return;
    m_info->setUseCodedValues(use);
    emit useCodedValuesChanged();
}

QmlSymbol* QmlLabelingInfo::symbol() const
{
    return m_info ? QmlSymbolFactory::create(m_info->symbol(), nullptr) : nullptr;
}

void QmlLabelingInfo::setSymbol(QmlSymbol* symbol)
{
    // Null is not ignored: it warns and then replaces the stored symbol with a default-constructed
    // one.
    if (!symbol)
        warnNullValue("symbol");
    if (m_info)
        m_info->setSymbol(symbol ? symbol->rtSymbol() : VexaRuntimeQt::Symbol());
    emit symbolChanged();
}

double QmlLabelingInfo::minScale() const
{
    return m_info ? m_info->minScale() : 0.0;
}

void QmlLabelingInfo::setMinScale(double scale)
{
    // The comparison is exact, so writing back an equal value emits nothing and a pair of bindings
    // can settle. NaN differs from itself and passes each time.
    if (!m_info || m_info->minScale() == scale)
        return;
    m_info->setMinScale(scale);
    emit minScaleChanged();
}

double QmlLabelingInfo::maxScale() const
{
    return m_info ? m_info->maxScale() : 0.0;
}

void QmlLabelingInfo::setMaxScale(double scale)
{
    if (!m_info || m_info->maxScale() == scale)
        return;
    m_info->setMaxScale(scale);
    emit maxScaleChanged();
}

QString QmlLabelingInfo::where() const
{
    return m_info ? m_info->where() : QString();
}

void QmlLabelingInfo::setWhere(const QString& where)
{
    if (!m_info || m_info->where() == where)
        return;
    m_info->setWhere(where);
    emit whereChanged();
}

#include "moc_QmlLabelingInfo.cpp"
