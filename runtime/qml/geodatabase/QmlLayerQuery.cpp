/*
 * Forwards QML property access to a runtime layer query held as a member, translating enums and
 * JSON on the way. The single-value setters compare with the stored value first and signal after a
 * real change, which keeps two-way bindings from looping. A JSON assignment goes to the query in
 * one step and is followed by the signals of the five properties.
 */
#include "geodatabase/QmlLayerQuery.h"

#include "core/QmlJsonUtility.h"

QmlLayerQuery::QmlLayerQuery(QObject* parent)
    : QmlObject(parent)
{ }

QmlLayerQuery::QmlLayerQuery(const VexaRuntimeQt::LayerQuery& query, QObject* parent)
    : QmlObject(parent)
    , m_query(query)
{ }

QmlLayerQuery::~QmlLayerQuery() = default;

QString QmlLayerQuery::runtimeJsonText() const
{
    return m_query.toJson();
}

void QmlLayerQuery::setJson(const QVariantMap& json)
{
    m_query.fromJson(QmlJsonUtility::toJsonString(json));
    // What the JSON changed isn't compared, so these signals also go out for properties that kept
    // their value. They follow fromJson() so that handlers read the new state.
    emit layerIdChanged();
    emit queryOptionChanged();
    emit whereChanged();
    emit useGeometryChanged();
    emit includeRelatedFeaturesChanged();
}

void QmlLayerQuery::setLayerId(int id)
{
    if (id == m_query.layerId())
        return;
    m_query.setLayerId(id);
    emit layerIdChanged();
}

QmlEnums::QueryOption QmlLayerQuery::queryOption() const
{
    return QmlEnums::QueryOption(m_query.queryOption());
}

void QmlLayerQuery::setQueryOption(QmlEnums::QueryOption option)
{
    // The two enums are distinct types, so they are compared and cast by number; their values must
    // stay aligned.
    if (int(option) == int(m_query.queryOption()))
        return;
    m_query.setQueryOption(VexaRuntimeQt::QueryOption(option));
    emit queryOptionChanged();
}

void QmlLayerQuery::setWhere(const QString& where)
{
    if (where == m_query.where())
        return;
    m_query.setWhere(where);
    emit whereChanged();
}

void QmlLayerQuery::setUseGeometry(bool use)
{
    if (use == m_query.useGeometry())
        return;
    m_query.setUseGeometry(use);
    emit useGeometryChanged();
}

void QmlLayerQuery::setIncludeRelatedFeatures(bool include)
{
    if (include == m_query.includeRelated())
        return;
    m_query.setIncludeRelated(include);
    emit includeRelatedFeaturesChanged();
}

#include "moc_QmlLayerQuery.cpp"
