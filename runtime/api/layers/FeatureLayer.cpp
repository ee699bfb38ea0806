/*
 * Gives the public face of a layer over a feature table by forwarding to a Feature_layer_impl. The
 * constructor makes that implementation and hands it to Layer, and the accessor gets it back for
 * the other methods. Nothing is cached here, so a getter answers with the implementation's present
 * state, and selection changes come back through one relayed signal.
 */
#include "layers/FeatureLayer.h"

#include "layers/Feature_layer_impl.h"

namespace VexaRuntimeQt {

FeatureLayer::FeatureLayer(FeatureTable* featureTable, QObject* parent)
    : Layer(new Feature_layer_impl(featureTable, nullptr), parent)
{
    // The base is already constructed at this point, so the accessor can reach the implementation.
    // Without the relay, listeners on the public layer would hear of no selection change.
    relay_signal(get_feature_layer_impl(), &Feature_layer_impl::selected_features_changed, this,
        &FeatureLayer::selectedFeaturesChanged);
}

// Delegating with a null table keeps the signal relay in one place, so a layer made without a
// table has it too.
FeatureLayer::FeatureLayer(QObject* parent)
    : FeatureLayer(nullptr, parent)
{ }

FeatureLayer::~FeatureLayer() = default;

// Made only over a Feature_layer_impl.
Feature_layer_impl* FeatureLayer::get_feature_layer_impl() const
{
    return static_cast<Feature_layer_impl*>(implementation());
}

QString FeatureLayer::definitionExpression() const
{
    return get_feature_layer_impl()->definition_expression();
}

void FeatureLayer::setDefinitionExpression(const QString& expression)
{
    get_feature_layer_impl()->set_definition_expression(expression);
}

QList<qint64> FeatureLayer::findFeatures(int x, int y, int tolerance, int maxResults)
{
    // Only the position becomes float; tolerance and the result limit go on as integers, with no
    // range check here.
    return get_feature_layer_impl()->find_features(float(x), float(y), tolerance, maxResults);
}

GeometryType FeatureLayer::geometryType() const
{
    // A plain conversion between number and enum, so the implementation's numbers must agree with
    // those of GeometryType.
    return GeometryType(get_feature_layer_impl()->geometry_type());
}

bool FeatureLayer::isEnableLabels() const
{
    return get_feature_layer_impl()->labels_enabled();
}

void FeatureLayer::setEnableLabels(bool enable)
{
    get_feature_layer_impl()->set_labels_enabled(enable);
}

bool FeatureLayer::isFeatureSelected(qint64 id) const
{
    return get_feature_layer_impl()->is_feature_selected(id);
}

bool FeatureLayer::featureVisible(qint64 id) const
{
    return get_feature_layer_impl()->is_feature_visible(id);
}

void FeatureLayer::setFeatureVisible(qint64 id, bool visible)
{
    get_feature_layer_impl()->set_feature_visible(id, visible);
}

FeatureTable* FeatureLayer::featureTable() const
{
    return get_feature_layer_impl()->feature_table();
}

Renderer* FeatureLayer::renderer() const
{
    return get_feature_layer_impl()->renderer();
}

void FeatureLayer::setRenderer(Renderer* renderer)
{
    get_feature_layer_impl()->set_renderer(renderer);
}

QColor FeatureLayer::selectionColor() const
{
    return get_feature_layer_impl()->selection_color();
}

void FeatureLayer::setSelectionColor(const QColor& color)
{
    get_feature_layer_impl()->set_selection_color(color);
}

void FeatureLayer::selectFeature(qint64 id)
{
    get_feature_layer_impl()->select_feature(id);
}

void FeatureLayer::selectFeaturesByIds(const QList<qint64>& ids, const bool& add)
{
    get_feature_layer_impl()->select_features(ids, add);
}

void FeatureLayer::selectFeaturesByQuery(const Query& query, const SelectionMethod& method)
{
    get_feature_layer_impl()->select_features_by_query(query, method);
}

void FeatureLayer::selectFeaturesFromIterator(FeatureQueryIterator* iterator)
{
    get_feature_layer_impl()->select_features_from_iterator(iterator);
}

QList<Feature*> FeatureLayer::selectedFeatures() const
{
    // The caller has to delete these features; selectionIds serves where ids are enough and leaves
    // nothing to free.
    return get_feature_layer_impl()->selected_features();
}

QList<qint64> FeatureLayer::selectionIds() const
{
    return get_feature_layer_impl()->selected_ids();
}

void FeatureLayer::unselectFeature(qint64 id)
{
    get_feature_layer_impl()->unselect_feature(id);
}

void FeatureLayer::unselectFeaturesByIds(const QList<qint64>& ids)
{
    get_feature_layer_impl()->unselect_features(ids);
}

void FeatureLayer::unselectFeaturesFromIterator(FeatureQueryIterator* iterator)
{
    // The argument type picks the overload: the same implementation name takes a list of ids or an
    // iterator.
    get_feature_layer_impl()->unselect_features(iterator);
}

} // namespace VexaRuntimeQt
