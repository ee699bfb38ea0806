#include "geodatabase/QmlGeodatabaseFeature.h"

#include "core/QmlLogging.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTableFactory.h"
#include "features/QmlField.h"
#include "geodatabase/QmlGeodatabaseAttachmentModel.h"
#include "symbology/QmlSymbol.h"
#include "symbology/QmlSymbolFactory.h"

#include "data/GeodatabaseFeature.h"
#include "data/GeodatabaseFeatureTable.h"

using VexaRuntimeQt::GeodatabaseFeature;

QmlGeodatabaseFeature::QmlGeodatabaseFeature(QObject* parent)
    : QmlFeature(new GeodatabaseFeature(nullptr), parent)
{
    rtFeature()->setParent(this);
}

QmlGeodatabaseFeature::QmlGeodatabaseFeature(QObject* rtObject, QObject* parent)
    : QmlFeature(rtObject, parent)
{ }

QmlGeodatabaseFeature::~QmlGeodatabaseFeature() = default;

GeodatabaseFeature* QmlGeodatabaseFeature::rtGeodatabaseFeature() const
{
    return qobject_cast<GeodatabaseFeature*>(rtFeature());
}

QmlSymbol* QmlGeodatabaseFeature::symbol() const
{
    const GeodatabaseFeature* feature = rtGeodatabaseFeature();
    return feature ? QmlSymbolFactory::create(feature->symbol(), nullptr) : nullptr;
}

QmlFeatureTable* QmlGeodatabaseFeature::table()
{
    const GeodatabaseFeature* feature = rtGeodatabaseFeature();
    if (!feature)
        return nullptr;
    if (!m_table) {
        m_table = QmlFeatureTableFactory::create(feature->table(), nullptr);
        watchFeature();
    }
    return m_table;
}

QmlGeodatabaseAttachmentModel* QmlGeodatabaseFeature::attachmentModel()
{
    qCDebug(qmlGeodatabaseCategory) << Q_FUNC_INFO << "uniqueId: " << uniqueId();
    if (!m_attachmentModel && rtGeodatabaseFeature()) {
        m_attachmentModel = new QmlGeodatabaseAttachmentModel(this);
        watchFeature();
    }
    return m_attachmentModel;
}

QVariantMap QmlGeodatabaseFeature::typedAttributes() const
{
    QVariantMap attributes = QmlFeature::attributes();
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        it.value() = typed(it.key(), it.value());
    return attributes;
}

QVariant QmlGeodatabaseFeature::typedAttributeValue(const QString& fieldName) const
{
    return typed(fieldName, attributeValue(fieldName));
}

// Raw values as stored (a date as its milliseconds, a number given as
// text) in the type of the table's field of that name.
QVariant QmlGeodatabaseFeature::typed(const QString& fieldName, const QVariant& value) const
{
    const GeodatabaseFeature* feature = rtGeodatabaseFeature();
    const VexaRuntimeQt::GeodatabaseFeatureTable* table = feature ? feature->table() : nullptr;
    if (!table)
        return value;
    QVariant converted = value;
    QmlField::convertValueType(converted, table->field(fieldName));
    return converted;
}

// Only a feature that has handed out its table or model watches its public
// feature: a walk makes a wrapper per row and most read attributes alone.
void QmlGeodatabaseFeature::watchFeature()
{
    if (QObject* feature = rtFeature())
        connect(feature, &QObject::destroyed, this, &QmlGeodatabaseFeature::forgetFeature, Qt::UniqueConnection);
}

// The model stays a Qt child of this feature; it is only no longer handed out.
void QmlGeodatabaseFeature::forgetFeature()
{
    m_table.clear();
    m_attachmentModel.clear();
}

#include "moc_QmlGeodatabaseFeature.cpp"
