#include "features/QmlFeatureTableIterator.h"

#include "core/QmlRuntimeUtility.h"
#include "features/QmlFeatureTable.h"
#include "features/QmlFeatureTableFactory.h"

#include "data/FeatureTableIterator.h"

QmlFeatureTableIterator::QmlFeatureTableIterator(QObject* rtObject, QObject* parent)
    : QmlFeatureQueryIterator(rtObject, parent)
{ }

QmlFeatureTableIterator::~QmlFeatureTableIterator() = default;

VexaRuntimeQt::FeatureTableIterator* QmlFeatureTableIterator::tableIterator() const
{
    return qobject_cast<VexaRuntimeQt::FeatureTableIterator*>(rtIterator());
}

QmlFeatureTable* QmlFeatureTableIterator::featureTable() const
{
    const VexaRuntimeQt::FeatureTableIterator* iterator = tableIterator();
    return iterator ? QmlFeatureTableFactory::create(iterator->featureTable(), nullptr) : nullptr;
}

QStringList QmlFeatureTableIterator::featureIds() const
{
    const VexaRuntimeQt::FeatureTableIterator* iterator = tableIterator();
    return iterator ? QmlRuntimeUtility::idsToStringList(iterator->featureIds()) : QStringList();
}

#include "moc_QmlFeatureTableIterator.cpp"
