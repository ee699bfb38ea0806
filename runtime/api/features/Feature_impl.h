#pragma once

#include "geometry/Geometry.h"
#include "geometry/SpatialReference.h"
#include "symbology/Symbol.h"

#include <QStringList>
#include <QVariant>
#include <QVariantMap>

#include <memory>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Geometry {
class Geometry;
} // namespace Vexa_runtimecore::Geometry

namespace Vexa_runtimecore::Map_renderer {
class Graphic_2D;
class Variant;
} // namespace Vexa_runtimecore::Map_renderer

namespace VexaRuntimeQt {

class Feature;
struct Feature_json_parts;

// The data of a feature: attributes and geometry live in one engine graphic,
// so a graphics layer or a table takes them without a copy. The engine
// graphic is made by the first write; reads without one answer empty.
//
// Unlike the other implementations it is no QObject: it has no signal, and
// layers, sets and table walks make and delete features by the thousand,
// where a second QObject each (its private part, its place among the
// feature's children, its teardown) cost as much as the feature's own
// object. Its feature owns it and deletes it.
class Feature_impl
{
public:
    Feature_impl();
    Feature_impl(const Geometry& geometry, const QVariantMap& attributes);
    // Adopts an engine graphic (one a graphics layer holds).
    explicit Feature_impl(std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_2D> graphic);
    // No feature yet; the engine graphic cloned.
    Feature_impl(const Feature_impl& other);
    Feature_impl& operator=(const Feature_impl&) = delete;
    virtual ~Feature_impl();

    // The public feature that owns this one; null before one takes it.
    const Feature* owner() const { return owner_; }
    void set_owner(const Feature* owner) { owner_ = owner; }

    // Engine value to QVariant and back, keeping the kind: 16- and 32-bit
    // integers read as int, their unsigned kinds as uint, floats as float,
    // dates as QDateTime, UUIDs as QUuid; unknown, empty and null as a null
    // QVariant. Only a Bool is written as a boolean; shorts, chars and longs
    // as integers, a QDate as its midnight UTC; a type without an engine kind
    // as no value.
    static QVariant to_variant(const Vexa_runtimecore::Map_renderer::Variant& value);
    static Vexa_runtimecore::Map_renderer::Variant to_engine_value(const QVariant& value);

    virtual qint64 unique_id() const;
    // For features that carry only an object id.
    void set_unique_id(qint64 id) { feature_id_ = id; }
    virtual void from_json(const QString& json, const SpatialReference& sr, const QString& object_id_field);
    virtual QString to_json_text(const SpatialReference& out_sr) const;
    virtual Symbol symbol() const;
    virtual Feature_impl* clone() const;

    // The members of one feature object already split by the caller (a
    // feature set reads its text once).
    virtual void read_json_parts(
        const Feature_json_parts& parts, const SpatialReference& sr, const QString& object_id_field);

    QStringList attribute_names() const;
    // The first attribute in name order whose name equals `name` ignoring
    // case; null when none.
    QVariant attribute_value(const QString& name) const;
    QVariantMap attributes() const;
    // Nothing without engine graphic.
    void set_attribute_value(const QString& name, const QVariant& value);
    void set_attributes(const QVariantMap& attributes);
    void remove_attribute(const QString& name);
    Geometry geometry() const;
    // A null or empty geometry keeps the one there is; the engine geometry
    // is cloned.
    void set_geometry(const Geometry& geometry);
    SpatialReference spatial_reference() const { return spatial_reference_; }

    // Takes the spatial reference when it is not empty, or when the feature
    // has none yet: what a new geometry does to the feature.
    void apply_spatial_reference(const SpatialReference& sr);

    const std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_2D>& engine_graphic() const { return graphic_; }
    // The engine graphic, made empty when missing.
    Vexa_runtimecore::Map_renderer::Graphic_2D& ensure_engine_graphic();

protected:
    // As set_geometry, but keeping the engine geometry itself, in `sr`: for
    // one made for this feature, that nobody else changes.
    void adopt_geometry(std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& sr);
    // For features that take their table's reference.
    void set_spatial_reference(const SpatialReference& sr) { spatial_reference_ = sr; }
    // The members of the feature's JSON object as raw texts, keys in sorted
    // order: "attributes" when there are any, "geometry" when there is one.
    std::vector<std::pair<QString, QString>> json_members(const SpatialReference& out_sr) const;
    static QString json_object_text(const std::vector<std::pair<QString, QString>>& members);

private:
    void set_engine_geometry(
        std::shared_ptr<Vexa_runtimecore::Geometry::Geometry> geometry, const SpatialReference& sr);

    std::shared_ptr<Vexa_runtimecore::Map_renderer::Graphic_2D> graphic_;
    qint64 feature_id_ = -1;
    SpatialReference spatial_reference_;
    const Feature* owner_ = nullptr;
};

} // namespace VexaRuntimeQt
