#pragma once

#include "core/Object.h"
#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"
#include "symbology/Renderable_feature.h"
#include "symbology/Symbol.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace VexaRuntimeQt {

class Feature_impl;

// A set of named attribute values with an optional geometry, held in one
// engine graphic (Feature_impl), which it owns and deletes (no QObject).
class Feature : public Object, public Renderable_feature
{
    Q_OBJECT

public:
    // Without engine graphic: reads answer empty and setAttributeValue does
    // nothing until a write (setAttributes, setGeometry, setJson) makes it.
    explicit Feature(QObject* parent = nullptr);
    Feature(const Geometry& geometry, const QVariantMap& attributes, QObject* parent = nullptr);
    // Takes the implementation, which no other feature holds.
    Feature(Feature_impl* impl, QObject* parent);
    ~Feature() override;

    virtual Feature* createInstance(QObject* parent = nullptr) const;
    // -1 unless read from JSON with an object-id field (a graphic: its id
    // on a graphics layer).
    virtual qint64 uniqueId() const;
    virtual Symbol symbol() const;

    QStringList attributeNames() const;
    // Matches the name ignoring case: with names differing only in case, the
    // first in byte order (the upper-case one) wins. Null when none.
    QVariant attributeValue(const QString& name) const override;
    QVariantMap attributes() const;
    void setAttributeValue(const QString& name, const QVariant& value);
    // Replaces every attribute; an empty map clears them.
    void setAttributes(const QVariantMap& attributes);
    // The exact name only.
    void removeAttribute(const QString& name);
    Geometry geometry() const;
    void setGeometry(const Geometry& geometry);
    SpatialReference spatialReference() const;

    // Feature JSON ("attributes", "geometry"): missing or invalid
    // "attributes" clears them, missing or invalid "geometry" keeps it.
    void setJson(
        const QString& json, const SpatialReference& sr = SpatialReference(), const QString& objectIdField = QString());
    // "{}" for an empty feature; the geometry projected when out_sr differs
    // from the feature's; dates as milliseconds, UUIDs as braced texts.
    QString toJson(const SpatialReference& outSr = SpatialReference()) const;

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic> engine_graphic() const override;
    // For the API's other packages.
    Feature_impl* get_impl() const { return m_impl; }

private:
    Feature_impl* m_impl;
};

} // namespace VexaRuntimeQt
