#include "features/Feature_impl.h"

#include "features/Feature_json_parts.h"

#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/GeometryEngine.h"
#include "geometry/geometry_from_engine.h"
#include "geometry/geometry_json.h"
#include "geometry/geometry_operation_support.h"

#include "geometry/formats/json/Map_geometry.h"
#include "geometry/model/Geometry.h"
#include "map_renderer/graphic/Graphic_2D.h"
#include "map_renderer/graphic/attributes_json.h"

#include <QDate>
#include <QDateTime>
#include <QUuid>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>

namespace VexaRuntimeQt {

namespace mr = Vexa_runtimecore::Map_renderer;
namespace vg = Vexa_runtimecore::Geometry;
using mr::Variant;

namespace {

std::string utf8(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

QString from_utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<int>(text.size()));
}

// The text of an attribute name. A walk over a table reads the same few
// names for every feature: a shared copy of the one decoded before costs
// no allocation. Bounded, as names come from data.
QString name_text(const std::string& name)
{
    constexpr std::size_t most_names = 512;
    thread_local std::unordered_map<std::string, QString> decoded;
    const auto found = decoded.find(name);
    if (found != decoded.end())
        return found->second;
    if (decoded.size() >= most_names)
        decoded.clear();
    return decoded.emplace(name, from_utf8(name)).first->second;
}

// Whether a stored name equals `name` ignoring case, as QString::compare
// with Qt::CaseInsensitive tells of the name read as UTF-8. An ASCII name,
// the usual kind, is compared in place, one UTF-16 unit per byte with Qt's
// case folding of the unit (which takes a Kelvin sign for a k), so a lookup
// makes no string; any other name is read first.
bool equals_ignoring_case(const std::string& stored, const QString& name)
{
    const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
    if (!std::all_of(stored.begin(), stored.end(), ascii))
        return from_utf8(stored).compare(name, Qt::CaseInsensitive) == 0;
    if (stored.size() != static_cast<std::size_t>(name.size()))
        return false;
    // Qt folds an ASCII letter to its lower case; only a unit beyond ASCII
    // needs its table.
    const auto folded = [](ushort unit) {
        if (unit >= 0x80)
            return QChar::toCaseFolded(uint(unit));
        return uint(unit >= 'A' && unit <= 'Z' ? unit + ('a' - 'A') : unit);
    };
    const QChar* unit = name.constData();
    for (const char byte : stored) {
        if (folded(ushort(byte)) != folded(unit->unicode()))
            return false;
        ++unit;
    }
    return true;
}

// A date's milliseconds truncated toward zero; null beyond what QDateTime
// and a 64-bit integer hold.
QVariant date_of(double milliseconds)
{
    // QDateTime's own arithmetic overflows close to the 64-bit limits.
    constexpr double limit = 9.2e18;
    const std::optional<qint64> whole = bounded_int64(milliseconds, Fraction::truncate);
    if (!whole || std::fabs(milliseconds) >= limit)
        return QVariant();
    return QDateTime::fromMSecsSinceEpoch(*whole);
}

// Dates and UUIDs as services read them: milliseconds since the epoch and
// the braced text.
QVariantMap attributes_for_json(const QVariantMap& attributes)
{
    QVariantMap written = attributes;
    for (auto it = written.begin(); it != written.end(); ++it) {
        if (it->type() == QVariant::DateTime)
            *it = it->toDateTime().toMSecsSinceEpoch();
        else if (it->type() == QVariant::Uuid)
            *it = it->toUuid().toString();
    }
    return written;
}

} // namespace

Feature_impl::Feature_impl() = default;

Feature_impl::Feature_impl(const Geometry& geometry, const QVariantMap& attributes)
{
    ensure_engine_graphic();
    set_geometry(geometry);
    set_attributes(attributes);
}

Feature_impl::Feature_impl(std::shared_ptr<mr::Graphic_2D> graphic)
    : graphic_(std::move(graphic))
{ }

Feature_impl::Feature_impl(const Feature_impl& other)
    : graphic_(other.graphic_ ? std::static_pointer_cast<mr::Graphic_2D>(other.graphic_->clone()) : nullptr)
    , feature_id_(other.feature_id_)
    , spatial_reference_(other.spatial_reference_)
{ }

Feature_impl::~Feature_impl() = default;

QVariant Feature_impl::to_variant(const Variant& value)
{
    switch (value.type()) {
    case Variant::type_text:
        return from_utf8(value.string_value());
    case Variant::type_int16:
        return int(*value.get_if<std::int16_t>());
    case Variant::type_int32:
        return int(*value.get_if<std::int32_t>());
    case Variant::type_uint16:
        return uint(*value.get_if<std::uint16_t>());
    case Variant::type_uint32:
        return uint(*value.get_if<std::uint32_t>());
    case Variant::type_double:
        return *value.get_if<double>();
    case Variant::type_int64:
        return qlonglong(*value.get_if<std::int64_t>());
    case Variant::type_uint64:
        return qulonglong(*value.get_if<std::uint64_t>());
    case Variant::type_bool:
        return *value.get_if<bool>();
    case Variant::type_float:
        return *value.get_if<float>();
    case Variant::type_date:
        return date_of(value.get_if<Variant::Date_wrapper>()->value);
    case Variant::type_uuid: {
        const Variant::Uuid& bytes = *value.get_if<Variant::Uuid>();
        return QUuid::fromRfc4122(QByteArray(reinterpret_cast<const char*>(bytes.data()), int(bytes.size())));
    }
    default:
        return QVariant();
    }
}

Variant Feature_impl::to_engine_value(const QVariant& value)
{
    switch (static_cast<int>(value.type())) {
    case QMetaType::Bool:
        return Variant(value.toBool());
    case QMetaType::Int:
        return Variant(std::int32_t(value.toInt()));
    case QMetaType::UInt:
        return Variant(std::uint32_t(value.toUInt()));
    case QMetaType::LongLong:
    case QMetaType::Long:
        return Variant(std::int64_t(value.toLongLong()));
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        return Variant(std::uint64_t(value.toULongLong()));
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
        return Variant(std::int16_t(value.toInt()));
    case QMetaType::UShort:
    case QMetaType::UChar:
        return Variant(std::uint16_t(value.toUInt()));
    case QMetaType::Double:
        return Variant(value.toDouble());
    case QMetaType::Float:
        return Variant(value.toFloat());
    case QMetaType::QString:
        return Variant(utf8(value.toString()));
    case QMetaType::QDateTime: {
        const QDateTime date = value.toDateTime();
        if (!date.isValid())
            return Variant();
        return Variant(Variant::Date_wrapper { double(date.toMSecsSinceEpoch()) });
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        if (!date.isValid())
            return Variant();
        return Variant(Variant::Date_wrapper { double(QDateTime(date, QTime(0, 0), Qt::UTC).toMSecsSinceEpoch()) });
    }
    case QMetaType::QUuid: {
        const QByteArray bytes = value.toUuid().toRfc4122();
        Variant::Uuid uuid {};
        std::memcpy(uuid.data(), bytes.constData(), uuid.size());
        return Variant(uuid);
    }
    default:
        return Variant();
    }
}

qint64 Feature_impl::unique_id() const
{
    return feature_id_;
}

mr::Graphic_2D& Feature_impl::ensure_engine_graphic()
{
    if (!graphic_)
        graphic_ = std::static_pointer_cast<mr::Graphic_2D>(mr::Graphic_2D::create());
    return *graphic_;
}

void Feature_impl::apply_spatial_reference(const SpatialReference& sr)
{
    if (!sr.isEmpty())
        spatial_reference_ = sr;
}

void Feature_impl::from_json(const QString& json, const SpatialReference& sr, const QString& object_id_field)
{
    Feature_json_parts parts;
    parts.read(json);
    read_json_parts(parts, sr, object_id_field);
}

void Feature_impl::read_json_parts(
    const Feature_json_parts& parts, const SpatialReference& sr, const QString& object_id_field)
{
    mr::Graphic_2D& graphic = ensure_engine_graphic();
    apply_spatial_reference(sr);
    mr::Attribute_map attributes;
    if (parts.attributes) {
        try {
            attributes = mr::parse_attributes_json(*parts.attributes, {});
        } catch (...) {
            // Malformed values inside a well-formed object: no attributes.
            attributes.clear();
        }
    }
    graphic.set_attributes(attributes);
    if (!object_id_field.isEmpty()) {
        const auto found = attributes.find(utf8(object_id_field));
        if (found != attributes.end()) {
            const QVariant id = to_variant(found->second);
            if (!id.isNull())
                feature_id_ = bounded_int64(id).value_or(feature_id_);
        }
    }
    if (parts.geometry) {
        const std::shared_ptr<vg::Map_geometry> read = engine_geometry_from_json(*parts.geometry);
        if (read && read->geometry)
            set_engine_geometry(read->geometry, spatial_reference_from_engine(read->spatial_reference));
    }
}

void Feature_impl::set_engine_geometry(std::shared_ptr<vg::Geometry> geometry, const SpatialReference& sr)
{
    apply_spatial_reference(sr);
    ensure_engine_graphic().set_geometry(std::move(geometry));
}

std::vector<std::pair<QString, QString>> Feature_impl::json_members(const SpatialReference& out_sr) const
{
    std::vector<std::pair<QString, QString>> members;
    const QVariantMap values = attributes();
    if (!values.isEmpty())
        members.emplace_back(QStringLiteral("attributes"), variant_map_to_json(attributes_for_json(values)));
    Geometry g = geometry();
    if (!g.isNull() && engine_geometry(g)) {
        if (!out_sr.isEmpty() && !g.spatialReference().isEmpty() && out_sr != spatial_reference_)
            g = GeometryEngine::project(g, out_sr);
        const QString text = geometry_to_json(g);
        if (!text.isEmpty())
            members.emplace_back(QStringLiteral("geometry"), text);
    }
    return members;
}

QString Feature_impl::json_object_text(const std::vector<std::pair<QString, QString>>& members)
{
    QString text(QLatin1Char('{'));
    for (const auto& [key, value] : members) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += variant_to_json(key);
        text += QLatin1Char(':');
        text += value;
    }
    text += QLatin1Char('}');
    return text;
}

QString Feature_impl::to_json_text(const SpatialReference& out_sr) const
{
    return json_object_text(json_members(out_sr));
}

Symbol Feature_impl::symbol() const
{
    return Symbol();
}

Feature_impl* Feature_impl::clone() const
{
    return new Feature_impl(*this);
}

QStringList Feature_impl::attribute_names() const
{
    QStringList names;
    if (!graphic_)
        return names;
    for (const auto& entry : graphic_->attribute_map())
        names.append(name_text(entry.first));
    return names;
}

QVariant Feature_impl::attribute_value(const QString& name) const
{
    if (!graphic_)
        return QVariant();
    const mr::Attribute_map& map = graphic_->attribute_map();
    for (const auto& entry : map) {
        if (equals_ignoring_case(entry.first, name))
            return to_variant(entry.second);
    }
    return QVariant();
}

QVariantMap Feature_impl::attributes() const
{
    QVariantMap map;
    if (!graphic_)
        return map;
    for (const auto& entry : graphic_->attribute_map())
        map.insert(name_text(entry.first), to_variant(entry.second));
    return map;
}

void Feature_impl::set_attribute_value(const QString& name, const QVariant& value)
{
    if (!graphic_)
        return;
    graphic_->set_attribute(utf8(name), to_engine_value(value));
}

void Feature_impl::set_attributes(const QVariantMap& attributes)
{
    mr::Attribute_map map;
    for (auto it = attributes.begin(); it != attributes.end(); ++it)
        map.emplace(utf8(it.key()), to_engine_value(it.value()));
    ensure_engine_graphic().set_attributes(map);
}

void Feature_impl::remove_attribute(const QString& name)
{
    if (graphic_)
        graphic_->remove_attribute(utf8(name));
}

Geometry Feature_impl::geometry() const
{
    if (!graphic_ || !graphic_->geometry())
        return Geometry();
    return geometry_from_engine(graphic_->geometry(), spatial_reference_);
}

void Feature_impl::set_geometry(const Geometry& geometry)
{
    ensure_engine_graphic();
    const std::shared_ptr<vg::Geometry> engine = engine_geometry(geometry);
    if (!engine)
        return;
    set_engine_geometry(std::shared_ptr<vg::Geometry>(engine->clone()), geometry.spatialReference());
}

void Feature_impl::adopt_geometry(std::shared_ptr<vg::Geometry> geometry, const SpatialReference& sr)
{
    ensure_engine_graphic();
    if (geometry)
        set_engine_geometry(std::move(geometry), sr);
}

} // namespace VexaRuntimeQt
