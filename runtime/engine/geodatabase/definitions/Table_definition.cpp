#include "geodatabase/definitions/Table_definition.h"

#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/change_tracking_names.h"
#include "geodatabase/names/derived_names.h"
#include "geodatabase/names/identifiers.h"
#include "geodatabase/names/name_ordering.h"
#include "geometry/base/Envelope_2D.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

namespace {

bool is_single_instance_type(Value_type type)
{
    return type == Value_type::object_id || type == Value_type::global_id || type == Value_type::geometry;
}

Geometry::Envelope_2D rectangle(const Geometry::Envelope& envelope)
{
    Geometry::Envelope_2D r;
    envelope.query_envelope_2D(r);
    return r;
}

} // namespace

Table_definition::Table_definition(const Table_definition& other)
    : Item_definition(other)
{
    copy_schema(other);
}

Table_definition& Table_definition::operator=(const Table_definition& other)
{
    if (this == &other)
        return *this;
    copy_schema(other);
    pending_field_changes_.clear();
    set_dsid(other.dsid());
    set_change_tracked(other.is_change_tracked());
    Item_definition::set_name(other.name());
    return *this;
}

void Table_definition::copy_schema(const Table_definition& other)
{
    subtypes_ = other.subtypes_;
    fields_ = other.fields_;
    indexes_ = other.indexes_;
    controller_memberships_ = other.controller_memberships_;
    subtype_field_ = other.subtype_field_;
    default_subtype_code_ = other.default_subtype_code_;
    has_attachments_ = other.has_attachments_;
    creator_field_ = other.creator_field_;
    created_at_field_ = other.created_at_field_;
    editor_field_ = other.editor_field_;
    edited_at_field_ = other.edited_at_field_;
    time_in_utc_ = other.time_in_utc_;
    extension_properties_ = other.extension_properties_;
    alias_name_ = other.alias_name_;
    model_name_ = other.model_name_;
    editable_ = other.editable_;
    other.extent_.query_envelope(extent_);
    field_filtering_present_ = other.field_filtering_present_;
    filtered_field_names_ = other.filtered_field_names_;
    base_table_ = other.base_table_;
    base_object_id_field_ = other.base_object_id_field_;
    base_key_field_ = other.base_key_field_;
}

void Table_definition::set_name(const std::string& name)
{
    if (is_own_editable_view_name(name))
        raise<Reserved_name_exception>(name);
    Item_definition::set_name(name);
    for (auto& index : indexes_)
        if (index.kind == Index_kind::spatial)
            index.name = generate_index_name(index);
}

bool Table_definition::check_editable() const
{
    if (!editable_)
        raise<Table_not_editable_exception>(name());
    return true;
}

std::vector<Field_definition>::iterator Table_definition::find_field(const std::string& name)
{
    const std::string wanted = unquote_identifier(name);
    return std::find_if(fields_.begin(), fields_.end(),
        [&](const Field_definition& f) { return equal_nocase(unquote_identifier(f.name()), wanted); });
}

std::vector<Field_definition>::const_iterator Table_definition::find_field(const std::string& name) const
{
    return const_cast<Table_definition*>(this)->find_field(name);
}

Field_definition Table_definition::field(const std::string& name) const
{
    const auto found = find_field(name);
    if (found == fields_.end())
        raise<Field_not_found_exception>();
    return *found;
}

bool Table_definition::has_field(const std::string& name) const
{
    return find_field(name) != fields_.end();
}

std::string Table_definition::field_name_of_type(Value_type type) const
{
    for (const auto& f : fields_)
        if (f.type() == type)
            return f.name();
    return {};
}

void Table_definition::add_field(const Field_definition& field, Add_field_mode mode)
{
    check_editable();
    if (is_reserved_field_name(field.name()))
        raise<Reserved_name_exception>(field.name());
    const auto existing = find_field(field.name());
    if (existing != fields_.end()) {
        if (mode == Add_field_mode::fail)
            raise<Field_exists_exception>(field.name());
        if (mode == Add_field_mode::keep_equal) {
            if (*existing == field)
                return;
            raise<Field_exists_exception>(field.name());
        }
        delete_field(existing->name());
    }
    if (is_single_instance_type(field.type()) && !field_name_of_type(field.type()).empty())
        raise<Duplicate_field_not_allowed_exception>();
    fields_.push_back(field);
    pending_field_changes_.push_back(field.name());
}

void Table_definition::delete_field(const std::string& name)
{
    check_editable();
    if (equal_nocase(name, subtype_field_))
        raise<Cannot_delete_field_exception>();
    const auto found = find_field(name);
    if (found == fields_.end())
        raise<Field_not_found_exception>();
    if (is_single_instance_type(found->type()) || !found->is_deletable())
        raise<Cannot_delete_field_exception>();
    fields_.erase(found);
    indexes_.erase(std::remove_if(indexes_.begin(), indexes_.end(),
                       [&](const Index_definition& index) {
                           return std::find(index.field_names.begin(), index.field_names.end(), name)
                               != index.field_names.end();
                       }),
        indexes_.end());
    for (std::string* role : { &creator_field_, &created_at_field_, &editor_field_, &edited_at_field_ }) {
        if (equal_nocase(*role, name)) {
            role->clear();
            break;
        }
    }
    pending_field_changes_.push_back(name);
}

void Table_definition::set_fields(std::vector<Field_definition> fields, std::vector<Index_definition> indexes)
{
    std::vector<Field_definition> old = std::move(fields_);
    fields_ = std::move(fields);
    for (const auto& previous : old) {
        const auto namesake = find_field(previous.name());
        if (namesake != fields_.end())
            namesake->update_from(previous);
    }
    const std::string object_id = field_name_of_type(Value_type::object_id);
    const std::string global_id = field_name_of_type(Value_type::global_id);
    indexes.erase(std::remove_if(indexes.begin(), indexes.end(),
                      [&](const Index_definition& index) {
                          return index.field_names.size() < 2 && !index.field_names.empty()
                              && (index.field_names[0] == object_id || index.field_names[0] == global_id);
                      }),
        indexes.end());
    indexes_ = std::move(indexes);
}

void Table_definition::validate_subtype_codes() const
{
    for (const auto& f : fields_)
        for (std::int32_t code : f.subtype_codes())
            if (subtypes_.count(code) == 0)
                raise<Subtype_invalid_exception>();
}

void Table_definition::add_index(Index_definition index)
{
    if (is_change_tracking_index_name(index.name))
        raise<Reserved_name_exception>(index.name);
    for (const auto& existing : indexes_) {
        if (index.kind == Index_kind::spatial ? existing.kind == Index_kind::spatial
                                              : equal_nocase(existing.name, index.name))
            raise<Index_exists_exception>(index.name);
    }
    for (const auto& field_name : index.field_names)
        if (!has_field(field_name))
            raise<Field_not_found_exception>();
    if (index.name.empty() || index.kind == Index_kind::spatial)
        index.name = generate_index_name(index);
    indexes_.push_back(std::move(index));
}

void Table_definition::add_index(Index_kind kind, std::string name, std::vector<std::string> field_names)
{
    add_index(Index_definition { kind, std::move(name), std::move(field_names) });
}

std::string Table_definition::generate_index_name(const Index_definition& index) const
{
    if (name().empty())
        raise<Unnamed_table_exception>();
    if (index.kind == Index_kind::spatial) {
        const auto geometry = std::find_if(
            fields_.begin(), fields_.end(), [](const Field_definition& f) { return f.type() == Value_type::geometry; });
        if (geometry == fields_.end())
            raise<Field_not_found_exception>();
        return spatial_index_table_name(name(), geometry->name(), geometry->spatial_index_kind());
    }
    const char* prefix = index.kind == Index_kind::plain ? "IX_" : index.kind == Index_kind::unique ? "UX_" : "PK_";
    std::size_t limit = 122;
    std::string shortened = shorten_name(name(), limit);
    int n = 1;
    const auto taken = [&](const std::string& candidate) {
        return std::any_of(
            indexes_.begin(), indexes_.end(), [&](const Index_definition& other) { return other.name == candidate; });
    };
    for (;;) {
        const std::string candidate = prefix + shortened + "_" + std::to_string(n);
        const bool valid = is_valid_name(candidate);
        if (valid && !taken(candidate))
            return candidate;
        if (valid) {
            ++n;
        } else {
            if (limit == 0)
                raise<Name_longer_than_128_characters_exception>(candidate);
            --limit;
            shortened = shorten_name(name(), limit);
        }
    }
}

std::string Table_definition::spatial_index_name() const
{
    for (const auto& index : indexes_)
        if (index.kind == Index_kind::spatial)
            return index.name;
    return {};
}

void Table_definition::set_editor_tracking(
    const std::string& creator, const std::string& created_at, const std::string& editor, const std::string& edited_at)
{
    check_editable();
    creator_field_ = creator;
    created_at_field_ = created_at;
    editor_field_ = editor;
    edited_at_field_ = edited_at;
    const std::pair<const std::string*, Value_type> roles[] = { { &creator, Value_type::string },
        { &created_at, Value_type::date }, { &editor, Value_type::string }, { &edited_at, Value_type::date } };
    for (const auto& [role, type] : roles) {
        if (role->empty())
            continue;
        Field_definition field(*role, type, 0);
        field.set_editable(false);
        add_field(field, Add_field_mode::keep_equal);
    }
}

bool Table_definition::has_editor_tracking() const
{
    return !creator_field_.empty() || !created_at_field_.empty() || !editor_field_.empty() || !edited_at_field_.empty();
}

void Table_definition::set_subtypes(
    std::string field_name, std::int32_t default_code, std::map<std::int32_t, std::string> subtypes)
{
    check_editable();
    subtype_field_ = std::move(field_name);
    default_subtype_code_ = default_code;
    subtypes_ = std::move(subtypes);
}

bool Table_definition::grow_extent(const Geometry::Envelope& envelope)
{
    const auto stored = rectangle(extent_);
    const auto added = rectangle(envelope);
    if (!stored.is_empty() && added.xmin >= stored.xmin && added.ymin >= stored.ymin && added.xmax <= stored.xmax
        && added.ymax <= stored.ymax)
        return false;
    extent_.merge(envelope);
    return true;
}

void Table_definition::set_attachment_base(std::string table_name, std::string key_field_name)
{
    base_table_ = std::move(table_name);
    base_key_field_ = std::move(key_field_name);
}

void Table_definition::clear_pending_changes()
{
    clear_previous_name();
    pending_field_changes_.clear();
    for (auto& f : fields_)
        f.set_source_name({});
}

Catalog_values Table_definition::catalog_values() const
{
    Catalog_values columns;
    columns.path = "\\" + name();
    columns.properties = 1;
    const auto geometry = std::find_if(
        fields_.begin(), fields_.end(), [](const Field_definition& f) { return f.type() == Value_type::geometry; });
    if (geometry == fields_.end())
        return columns;
    columns.subtype_1 = 1;
    columns.info_1 = geometry->name();
    switch (geometry->geometry_type()) {
    case 513:
        columns.subtype_2 = 1;
        break;
    case 8710:
        columns.subtype_2 = 2;
        break;
    case 25607:
        columns.subtype_2 = 3;
        break;
    case 27656:
        columns.subtype_2 = 4;
        break;
    case 3077:
        columns.subtype_2 = 5;
        break;
    case 5122:
        columns.subtype_2 = 13;
        break;
    case 5123:
        columns.subtype_2 = 15;
        break;
    case 5124:
        columns.subtype_2 = 16;
        break;
    default:
        raise<Invalid_shape_type_exception>();
    }
    return columns;
}

bool Table_definition::operator==(const Table_definition& other) const
{
    if (!equal_nocase(name(), other.name()))
        return false;
    if (dsid() != other.dsid() && dsid() != -1 && other.dsid() != -1)
        return false;
    if (fields_.size() != other.fields_.size() || indexes_.size() != other.indexes_.size())
        return false;
    for (const auto& f : fields_) {
        const auto same = std::find_if(other.fields_.begin(), other.fields_.end(),
            [&](const Field_definition& o) { return o.name() == f.name(); });
        if (same == other.fields_.end() || !(*same == f))
            return false;
    }
    for (const auto& index : indexes_) {
        const auto same = std::find_if(other.indexes_.begin(), other.indexes_.end(),
            [&](const Index_definition& o) { return o.name == index.name; });
        if (same == other.indexes_.end() || !(*same == index))
            return false;
    }
    return equal_nocase(subtype_field_, other.subtype_field_) && default_subtype_code_ == other.default_subtype_code_
        && has_attachments_ == other.has_attachments_ && equal_nocase(creator_field_, other.creator_field_)
        && equal_nocase(created_at_field_, other.created_at_field_) && equal_nocase(editor_field_, other.editor_field_)
        && equal_nocase(edited_at_field_, other.edited_at_field_) && time_in_utc_ == other.time_in_utc_
        && is_change_tracked() == other.is_change_tracked() && subtypes_ == other.subtypes_
        && editable_ == other.editable_ && field_filtering_present_ == other.field_filtering_present_
        && equal_nocase(filtered_field_names_, other.filtered_field_names_);
}

std::set<std::string> referenced_domain_names(const Table_definition& definition)
{
    std::set<std::string> names;
    for (const auto& f : definition.fields()) {
        if (!f.domain_name().empty())
            names.insert(f.domain_name());
        for (const auto& subtype : definition.subtypes()) {
            const std::string domain = f.subtype_domain(subtype.first);
            if (!domain.empty())
                names.insert(domain);
        }
    }
    return names;
}

} // namespace Vexa_runtimecore::Geodatabase
