#pragma once

#include "geometry/SpatialReference.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <memory>

namespace VexaRuntimeQt {

class Find_parameters_impl;
class LayerInfo;

// One text search over the layers of a map service: the text, whether a
// value containing it matches (true) or only a whole value, the fields and
// layers to search, and what to return. Copies are deep: a copy owns clones
// of the dynamic layers; objects handed to the setters stay the caller's.
class FindParameters
{
public:
    FindParameters();
    FindParameters(const FindParameters& other);
    FindParameters(FindParameters&& other) noexcept;
    FindParameters& operator=(const FindParameters& other);
    ~FindParameters();

    QString searchText() const;
    void setSearchText(const QString& value);
    bool containsSearchText() const;
    void setContainsSearchText(bool value);
    QStringList searchFields() const;
    void setSearchFields(const QStringList& value);
    SpatialReference outputSpatialRef() const;
    void setOutputSpatialRef(const SpatialReference& value);
    QMap<int, QString> layerDefinitions() const;
    void setLayerDefinitions(const QMap<int, QString>& value);
    QList<int> layerIds() const;
    void setLayerIds(const QList<int>& value);
    bool returnGeometry() const;
    void setReturnGeometry(bool value);
    double maxAllowableOffset() const;
    void setMaxAllowableOffset(double value);
    int geometryPrecision() const;
    void setGeometryPrecision(int value);
    QList<LayerInfo*> dynamicLayers() const;
    void setDynamicLayers(const QList<LayerInfo*>& value);
    bool returnZ() const;
    void setReturnZ(bool value);
    bool returnM() const;
    void setReturnM(bool value);
    QString geodatabaseVersion() const;
    void setGeodatabaseVersion(const QString& value);

    // Every field at its default (a null search text; an empty one is set).
    bool isEmpty() const;
    // The request's items as texts, keys in ascending order; empty without a
    // search text.
    QVariantMap toVariantMap() const;
    // Only the keys present change a field; lists are appended to.
    void setJson(const QString& json);

private:
    std::shared_ptr<Find_parameters_impl> m_impl;
};

} // namespace VexaRuntimeQt
