/*
 * Registers three makers with the feature factories, so that code which knows only the general
 * table, feature and iterator types still hands out the geodatabase wrappers. The factories call
 * the makers later, whenever they need a wrapper; install itself creates none.
 */
#include "geodatabase/QmlGeodatabaseHooks.h"

#include "features/QmlFeatureFactory.h"
#include "features/QmlFeatureIteratorFactory.h"
#include "features/QmlFeatureTableFactory.h"
#include "geodatabase/QmlGeodatabaseFeature.h"
#include "geodatabase/QmlGeodatabaseFeatureServiceTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTable.h"
#include "geodatabase/QmlGeodatabaseFeatureTableIterator.h"

#include "data/FeatureTable.h"
#include "data/GeodatabaseFeatureServiceTable.h"

namespace QmlGeodatabaseHooks {

void install()
{
    // One wrapper per public table; without a parent it lives as long as the
    // table, so a script reading it twice gets the same object.
    QmlFeatureTableFactory::setGeodatabaseMaker(
        [](VexaRuntimeQt::FeatureTable* table, QObject* parent) -> QmlFeatureTable* {
            QObject* owner = parent ? parent : table;
            // Asked first because the general wrapper below takes any table that is left; in the
            // other order a service table would never get its own wrapper.
            if (qobject_cast<VexaRuntimeQt::GeodatabaseFeatureServiceTable*>(table))
                return QmlObject::wrapperFor<QmlGeodatabaseFeatureServiceTable>(table, owner);
            return QmlObject::wrapperFor<QmlGeodatabaseFeatureTable>(table, owner);
        });
    // Unlike tables, features and iterators get a new wrapper at each call.
    QmlFeatureFactory::setGeodatabaseFeatureMaker([](VexaRuntimeQt::Feature* feature, QObject* parent) -> QmlFeature* {
        return new QmlGeodatabaseFeature(feature, parent);
    });
    QmlFeatureIteratorFactory::setGeodatabaseIteratorMaker(
        [](VexaRuntimeQt::FeatureIterator* iterator, QObject* parent) -> QmlFeatureIterator* {
            return new QmlGeodatabaseFeatureTableIterator(iterator, parent);
        });
}

} // namespace QmlGeodatabaseHooks
