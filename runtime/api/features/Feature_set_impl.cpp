/*
 * Holds the features, fields and object ids of one query reply and turns them from JSON into
 * objects and back. A read walks the text once: plain members go into a local record while the
 * features array is only bookmarked, then the spatial reference is stored, and only then is the
 * bookmark restored to build the graphics that need it. Two pointer lists overlap: one is the
 * set's current features, the other the graphics the reader made, which decides what the next read
 * may delete. Object ids missing from a reply are worked out on request and stored, so asking for
 * them can change the object.
 */
#include "features/Feature_set_impl.h"

#include "features/Feature_json_parts.h"
#include "features/Graphic.h"
#include "features/Graphic_impl.h"
#include "features/json_object_members.h"

#include "core/json_to_variant.h"
#include "core/variant_integers.h"
#include "core/variant_to_json.h"
#include "geometry/geometry_type_names.h"

#include <QVariantList>

#include <optional>

namespace VexaRuntimeQt {

using Vexa_runtimecore::Common::JSON_parser;
using Vexa_runtimecore::Common::JSON_token;

namespace {

QString span_text(const std::string& span)
{
    return QString::fromUtf8(span.data(), static_cast<int>(span.size()));
}

// The members of the set's object that the features do not depend on, read
// in one walk; the features' array is kept as a saved reader state.
struct Set_members
{
    // Set only when the member was an object, so from_json can tell "nothing given" from a value
    // to store.
    std::optional<QString> spatial_reference;
    QString geometry_type;
    QString display_field_name;
    QVariantMap field_aliases;
    // True means the parser holds a saved state at the start of the array, ready for
    // restore_state().
    bool has_features = false;
    QList<Field> fields;
    QString object_id_field_name;
    QList<qint64> object_ids;
};

QString scalar_text(JSON_parser& parser, JSON_token token)
{
    return json_scalar(parser, token).toString();
}

// Called with the array's opening token just taken; returns once the closing one is consumed. An
// element that is neither null nor an object still adds a default field: [null, {"name":"A"}, 5]
// gives two fields.
void read_fields(JSON_parser& parser, QList<Field>& fields)
{
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        // A null element is no element, as a parsed list drops it.
        if (token == JSON_token::value_null)
            continue;
        Field field;
        if (token == JSON_token::start_object)
            field.setJson(span_text(parser.current_value_text()));
        else
            json_scalar(parser, token);
        fields.append(field);
    }
}

void read_object_ids(JSON_parser& parser, QList<qint64>& ids)
{
    for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
        if (token == JSON_token::value_null)
            continue;
        ids.append(variant_to_int64(json_scalar(parser, token)));
    }
}

} // namespace

Feature_set_impl::Feature_set_impl(QObject* parent)
    : Object_impl(parent)
{ }

Feature_set_impl::~Feature_set_impl() = default;

// The result can be shorter than features_, because entries whose graphic was deleted are passed
// over but not removed.
QList<Graphic*> Feature_set_impl::features() const
{
    QList<Graphic*> live;
    live.reserve(features_.size());
    for (const QPointer<Graphic>& feature : features_) {
        if (feature)
            live.append(feature.data());
    }
    return live;
}

// Neither reparents the given graphics nor deletes the ones held before. Graphics made by the last
// read stay in read_features_, so the next from_json still deletes those that are children of this
// set.
void Feature_set_impl::set_features(const QList<Graphic*>& features)
{
    features_.clear();
    for (Graphic* feature : features)
        features_.append(feature);
}

void Feature_set_impl::set_fields(const QList<Field>& fields)
{
    fields_ = fields;
    normalize_field_values();
}

// Runs from set_fields only; from_json assigns fields_ directly and leaves the attribute values as
// they were read.
void Feature_set_impl::normalize_field_values()
{
    if (fields_.isEmpty() || features_.isEmpty())
        return;
    for (const Field& field : fields_) {
        const int type = field.fieldType();
        if (type != FieldTypeDouble && type != FieldTypeDate)
            continue;
        // The wanted type is only a filter: the value is stored back unconverted. canConvert asks
        // whether the variant's type can convert, not whether this particular value would.
        const QVariant::Type wanted = type == FieldTypeDouble ? QVariant::Double : QVariant::Int;
        for (Graphic* feature : features()) {
            const QVariant value = feature->attributeValue(field.name());
            if (!value.isNull() && value.canConvert(static_cast<int>(wanted)))
                feature->setAttributeValue(field.name(), value);
        }
    }
}

QList<qint64> Feature_set_impl::object_ids()
{
    // A non-empty list is returned as it stands; the features are looked at only while no ids are
    // stored and the name of the id attribute is known.
    if (object_ids_.isEmpty() && !object_id_field_name_.isEmpty() && !features_.isEmpty()) {
        QList<qint64> derived;
        for (Graphic* feature : features()) {
            const QVariantMap attributes = feature->attributes();
            if (attributes.isEmpty())
                continue;
            const QVariant value = attributes.value(object_id_field_name_);
            // A feature without a usable id adds nothing, so the ids need not line up with the
            // features by index.
            if (!value.isNull() && value.canConvert(QVariant::Int))
                derived.append(variant_to_int64(value));
        }
        if (derived != object_ids_)
            object_ids_ = derived;
    }
    return object_ids_;
}

// Deleting a graphic also nulls its QPointer in features_, so that list never dangles, even before
// from_json clears it.
void Feature_set_impl::release_read_features()
{
    for (const QPointer<Graphic>& feature : read_features_) {
        // A graphic a layer or another owner took is theirs now.
        if (feature && feature->parent() == this)
            delete feature.data();
    }
    read_features_.clear();
}

void Feature_set_impl::from_json(const QString& json, int max_features)
{
    Set_members read;
    JSON_parser parser(json_utf8(json));
    // An exception on the first token is swallowed here and does not reach the caller.
    try {
        parser.next_token();
    } catch (...) { }
    for_each_json_member(parser, [&](const std::string& key, JSON_token token) {
        if (key == "spatialReference") {
            // A repeated key replaces the earlier one, even with nothing: a second
            // "spatialReference" that is null leaves none. The lists and the alias map below are
            // cleared first for the same reason.
            read.spatial_reference.reset();
            if (token == JSON_token::start_object)
                read.spatial_reference = span_text(parser.current_value_text());
        } else if (key == "geometryType") {
            read.geometry_type = scalar_text(parser, token);
        } else if (key == "displayFieldName") {
            read.display_field_name = scalar_text(parser, token);
        } else if (key == "fieldAliases") {
            read.field_aliases.clear();
            if (token == JSON_token::start_object)
                json_to_variant_map(read.field_aliases, span_text(parser.current_value_text()));
        } else if (key == "features") {
            // Read after the walk, once the spatial reference is known. A
            // malformed array gives no features at all, as it gives no
            // member in a parsed map.
            if (read.has_features)
                parser.discard_state();
            // The flag is raised only after skip_children() got past the whole array. If that
            // throws, it stays false and the saved state is not used.
            read.has_features = false;
            if (token == JSON_token::start_array && parser.save_state()) {
                parser.skip_children();
                read.has_features = true;
            }
        } else if (key == "fields") {
            read.fields.clear();
            if (token == JSON_token::start_array)
                read_fields(parser, read.fields);
        } else if (key == "objectIdFieldName") {
            read.object_id_field_name = scalar_text(parser, token);
        } else if (key == "objectIds") {
            read.object_ids.clear();
            if (token == JSON_token::start_array)
                read_object_ids(parser, read.object_ids);
        }
    });

    // Must come before the features are built, since each graphic is given spatial_reference_. A
    // missing or empty object keeps the reference held before; the geometry type and the aliases
    // are likewise replaced only by non-empty values, while the display field name is always
    // overwritten.
    if (read.spatial_reference) {
        QVariantMap map;
        if (json_to_variant_map(map, *read.spatial_reference) && !map.isEmpty())
            spatial_reference_.fromJson(*read.spatial_reference);
    }
    if (!read.geometry_type.isEmpty())
        geometry_type_ = geometry_type_from_string(read.geometry_type);
    display_field_name_ = read.display_field_name;
    if (!read.field_aliases.isEmpty())
        field_aliases_ = read.field_aliases;

    // Done before the new graphics are made, as both lists are refilled below.
    release_read_features();
    features_.clear();
    if (read.has_features && parser.restore_state()) {
        try {
            for (JSON_token token = parser.next_token(); token != JSON_token::end_array; token = parser.next_token()) {
                // Counts graphics made, not elements seen, because null, scalar and empty elements
                // add none. With a limit of 2 and [{}, a, b, c], a and b are built and the loop
                // stops on reaching c; a limit of 0 builds nothing.
                if (max_features >= 0 && features_.size() >= max_features)
                    break;
                if (token != JSON_token::start_object) {
                    // Called to move the parser past the element; its value is dropped.
                    json_scalar(parser, token);
                    continue;
                }
                Feature_json_parts parts;
                // A complete but empty object is skipped. One that did not close still becomes a
                // graphic from the members it gave, and then ends the loop below, as nothing after
                // it can be read.
                const bool closed = parts.read(parser);
                if (parts.member_count == 0 && closed)
                    continue;
                // Being a child of this set is what marks the graphic as still the set's own when
                // the next read releases.
                auto* graphic = new Graphic(this);
                graphic->get_graphic_impl()->read_json_parts(parts, spatial_reference_, QString());
                features_.append(graphic);
                read_features_.append(graphic);
                if (!closed)
                    break;
            }
        } catch (...) {
            // Malformed text: the features read before stay.
        }
    }

    fields_ = read.fields;
    // The last field of the object-id type gives the name, but an explicit "objectIdFieldName"
    // overrides it below, so this order matters.
    for (const Field& field : fields_) {
        if (field.fieldType() == FieldTypeObjectId)
            object_id_field_name_ = field.name();
    }
    if (!read.object_id_field_name.isEmpty())
        object_id_field_name_ = read.object_id_field_name;
    // Two copies, because object_ids() may later fill the first with derived ids while the second
    // must keep showing what the reply held.
    object_ids_ = read.object_ids;
    replied_object_ids_ = read.object_ids;
    // Aliases from the reply win; the fields' own aliases are used only when there are none at
    // all, not to fill gaps one by one.
    if (field_aliases_.isEmpty() && !fields_.isEmpty()) {
        for (const Field& field : fields_)
            field_aliases_.insert(field.name(), json_string(field.alias()));
    }
}

QString Feature_set_impl::to_json_text()
{
    // Keys in sorted order, as a written map gives them; the features are
    // their own texts, spliced in.
    QString text(QLatin1Char('{'));
    // Writes keys in the order of the calls and does not sort or escape them, so a new member has
    // to be added at its sorted place with a plain key. A size above 1 means something already
    // follows the opening brace and a comma is due.
    const auto add = [&text](const char* key, const QString& value) {
        if (text.size() > 1)
            text += QLatin1Char(',');
        text += QLatin1Char('"');
        text += QLatin1String(key);
        text += QLatin1String("\":");
        text += value;
    };
    if (!display_field_name_.isEmpty())
        add("displayFieldName", variant_to_json(display_field_name_));
    const QList<Graphic*> live = features();
    if (!live.isEmpty()) {
        QString features(QLatin1Char('['));
        for (Graphic* feature : live) {
            if (features.size() > 1)
                features += QLatin1Char(',');
            features += feature->toJson(spatial_reference_);
        }
        features += QLatin1Char(']');
        add("features", features);
    }
    if (!field_aliases_.isEmpty())
        add("fieldAliases", variant_map_to_json(field_aliases_));
    if (!fields_.isEmpty()) {
        QString fields(QLatin1Char('['));
        for (const Field& field : fields_) {
            if (fields.size() > 1)
                fields += QLatin1Char(',');
            fields += field.toJson();
        }
        fields += QLatin1Char(']');
        add("fields", fields);
    }
    // Without a stored type, the first feature's geometry decides. If that first graphic has been
    // deleted, the key is left out; later ones are not tried.
    if (geometry_type_ != 0)
        add("geometryType", variant_to_json(json_string(geometry_type_to_string(geometry_type_))));
    else if (!features_.isEmpty() && features_.first())
        add("geometryType",
            variant_to_json(json_string(geometry_type_to_string(features_.first()->geometry().geometryType()))));
    if (!object_id_field_name_.isEmpty())
        add("objectIdFieldName", variant_to_json(object_id_field_name_));
    // Uses the stored list, so derived ids appear here only after object_ids() has been called.
    if (!object_ids_.isEmpty()) {
        QVariantList ids;
        for (qint64 id : object_ids_)
            ids.append(id);
        add("objectIds", variant_list_to_json(ids));
    }
    if (!spatial_reference_.isEmpty()) {
        QVariantMap map;
        json_to_variant_map(map, spatial_reference_.toJson());
        add("spatialReference", variant_map_to_json(map));
    }
    text += QLatin1Char('}');
    return text;
}

// Lists attribute names, not values, one brace group per live graphic with no separator between
// them: two graphics with A and B end the text with "graphics={A,B}{A,B}]".
QString Feature_set_impl::to_string() const
{
    QString text = QStringLiteral("FeatureSet [displayFieldName=") + display_field_name_
        + QStringLiteral(", geometryType=") + geometry_type_to_string(geometry_type_)
        + QStringLiteral(", spatialReference=") + QString::number(spatial_reference_.wkid())
        + QStringLiteral(", graphics=");
    for (Graphic* feature : features())
        text += QLatin1Char('{') + feature->attributeNames().join(QLatin1Char(',')) + QLatin1Char('}');
    text += QLatin1Char(']');
    return text;
}

} // namespace VexaRuntimeQt
