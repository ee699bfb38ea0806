/*
 * Fronts a feature table by passing queries, lookups and edits to a Feature_table_impl and
 * relaying that object's signals as its own. queryIds and queryFeatures return nothing and report
 * through those signals, while queryIdsNow, the lookups and the edits return their result from the
 * call. The table owns the implementation as its Qt child and holds no table data itself.
 */
#include "data/FeatureTable.h"

#include "core/variant_to_json.h"
#include "data/FeatureResult.h"
#include "data/FeatureTableIterator.h"
#include "data/Feature_table_impl.h"
#include "features/Feature.h"

namespace VexaRuntimeQt {

namespace {

// Fields that carry only a name: what the tables read of out fields.
QList<Field> fields_named(const QStringList& names)
{
    // One field for each name, in the given order and with duplicates kept; no names give an empty
    // list.
    QList<Field> fields;
    for (const QString& name : names) {
        Field field;
        // The field is filled through its JSON reader, so the name OBJECTID is passed as
        // {"name":"OBJECTID"}. Using the JSON writer keeps the text valid when a name holds a
        // quote or a backslash.
        field.setJson(variant_map_to_json(QVariantMap { { QStringLiteral("name"), name } }));
        fields.append(field);
    }
    return fields;
}

} // namespace

FeatureTable::FeatureTable(QObject* parent)
    : FeatureTable(new Feature_table_impl(nullptr), parent)
{ }

FeatureTable::FeatureTable(Feature_table_impl* impl, QObject* parent)
    : Object(parent)
    , m_impl(impl)
{
    // A null implementation leaves nothing to own or relay. The methods below use m_impl without
    // testing it, so they require a table made with one.
    if (!m_impl)
        return;
    m_impl->setParent(this);
    // Qt finds the argument types of a queued signal by name at run time; an unregistered type
    // would keep such a signal from being delivered.
    qRegisterMetaType<VexaRuntimeQt::FeatureResult*>("VexaRuntimeQt::FeatureResult*");
    qRegisterMetaType<QList<qint64>>("QList<qint64>");
    // A signal of the implementation needs a relay of this kind to reach whoever is connected to
    // the table.
    relay_signal(m_impl, &Feature_table_impl::initialize_complete, this, &FeatureTable::initializeComplete);
    relay_signal(m_impl, &Feature_table_impl::query_features_complete, this, &FeatureTable::queryFeaturesComplete);
    relay_signal(m_impl, &Feature_table_impl::query_ids_complete, this, &FeatureTable::queryIdsComplete);
    relay_signal(m_impl, &Feature_table_impl::query_error, this, &FeatureTable::queryError);
    relay_signal(m_impl, &Feature_table_impl::query_ids_error, this, &FeatureTable::queryIdsError);
    relay_signal(m_impl, &Feature_table_impl::query_features_error, this, &FeatureTable::queryFeaturesError);
}

FeatureTable::~FeatureTable() = default;

int FeatureTable::featureTableType() const
{
    return m_impl->feature_table_type();
}

QString FeatureTable::tableName() const
{
    return m_impl->table_name();
}

QString FeatureTable::description() const
{
    return m_impl->description();
}

QString FeatureTable::copyright() const
{
    return m_impl->copyright();
}

QString FeatureTable::serviceDescription() const
{
    return m_impl->service_description();
}

bool FeatureTable::hasGeometry() const
{
    return m_impl->has_geometry();
}

bool FeatureTable::isEditable() const
{
    return m_impl->is_editable();
}

Envelope FeatureTable::extent() const
{
    return m_impl->extent();
}

Feature* FeatureTable::feature(qint64 id, const QStringList& outFields)
{
    // The implementation takes fields, not names, hence the conversion.
    return m_impl->feature(id, fields_named(outFields));
}

Feature* FeatureTable::feature(qint64 id)
{
    // The same request as the overload above makes with an empty name list.
    return m_impl->feature(id, {});
}

FeatureTableIterator* FeatureTable::features(const QList<qint64>& ids)
{
    return m_impl->features(ids);
}

Field FeatureTable::field(const QString& name) const
{
    return m_impl->field(name);
}

QList<Field> FeatureTable::fields() const
{
    return m_impl->fields();
}

// The ids arrive later through the signals relayed in the constructor, so connect before calling.
void FeatureTable::queryIds(const Query& query)
{
    m_impl->query_ids(query);
}

// Hands the ids back from the call itself, so no connection is needed.
QList<qint64> FeatureTable::queryIdsNow(const Query& query)
{
    return m_impl->query_ids_sync(query);
}

void FeatureTable::queryFeatures(const Query& query)
{
    m_impl->query_features(query);
}

qint64 FeatureTable::addFeature(Feature* feature)
{
    return m_impl->add_feature(feature);
}

QList<qint64> FeatureTable::addFeatures(const QList<Feature*>& features)
{
    return m_impl->add_features(features);
}

bool FeatureTable::deleteFeature(qint64 id)
{
    return m_impl->delete_feature(id);
}

bool FeatureTable::deleteFeatures(const QList<qint64>& ids)
{
    return m_impl->delete_features(ids);
}

bool FeatureTable::updateFeature(qint64 id, Feature* feature)
{
    return m_impl->update_feature(id, feature);
}

// The ids and the features are forwarded as two separate lists; the implementation decides how
// they are matched.
bool FeatureTable::updateFeatures(const QList<qint64>& ids, const QList<Feature*>& features)
{
    return m_impl->update_features(ids, features);
}

QString FeatureTable::toString() const
{
    return m_impl->to_string();
}

// Asked of the implementation at each call, with nothing cached here.
qint64 FeatureTable::numberOfFeatures() const
{
    return m_impl->number_of_features();
}

SpatialReference FeatureTable::spatialReference() const
{
    return m_impl->spatial_reference();
}

} // namespace VexaRuntimeQt
