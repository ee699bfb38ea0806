/*
 * Holds what the kinds of domain share: field type, policies, description and the opening part of
 * their XML document. A derived class calls write_common_elements first, adds its own elements and
 * closes the root itself. Reading mirrors this: read_common_elements enters the root, takes the
 * shared elements in the order they were written and leaves the reader inside the root for the
 * derived class.
 */
#include "geodatabase/definitions/Domain.h"

#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/field_type_xml.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"
#include "geodatabase/names/identifiers.h"

#include <string>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// These texts must stay the same as those in merge_policy_of. If one side changed alone, a stored
// sum_values would read back as the default value without an error.
const char* merge_policy_name(Merge_policy policy)
{
    switch (policy) {
    case Merge_policy::sum_values:
        return "vexaMPTSumValues";
    case Merge_policy::area_weighted:
        return "vexaMPTAreaWeighted";
    default:
        return "vexaMPTDefaultValue";
    }
}

// Paired with split_policy_of in the same way; a policy without a case of its own is written as
// the default value.
const char* split_policy_name(Split_policy policy)
{
    switch (policy) {
    case Split_policy::geometry_ratio:
        return "vexaSPTGeometryRatio";
    case Split_policy::duplicate:
        return "vexaSPTDuplicate";
    default:
        return "vexaSPTDefaultValue";
    }
}

// Texts other than the two named policies, misspellings included, read as
// the default value.
Merge_policy merge_policy_of(const std::string& text)
{
    if (text == "vexaMPTSumValues")
        return Merge_policy::sum_values;
    if (text == "vexaMPTAreaWeighted")
        return Merge_policy::area_weighted;
    return Merge_policy::default_value;
}

// The match is exact, letter case included, and an unknown text gives the default value instead of
// raising.
Split_policy split_policy_of(const std::string& text)
{
    if (text == "vexaSPTGeometryRatio")
        return Split_policy::geometry_ratio;
    if (text == "vexaSPTDuplicate")
        return Split_policy::duplicate;
    return Split_policy::default_value;
}

} // namespace

Domain::Domain(const std::string& name, Value_type field_type)
    : field_type_(field_type)
{
    set_name(name);
    // Giving a new domain its first name is not a rename, so no previous name is kept.
    clear_previous_name();
}

Catalog_values Domain::catalog_values() const
{
    Catalog_values values;
    values.properties = 1;
    return values;
}

// Name and policies stay those of the target. A caller that wants the policies as well sets them
// itself, as storing a domain does, and derived classes add their own contents.
void Domain::copy_from(const Domain& other)
{
    description_ = other.description_;
    field_type_ = other.field_type_;
}

void Domain::write_common_elements(Xml_item_writer& writer, std::string_view root, bool with_namespaces) const
{
    // The type attribute is the root's name with a prefix: GPCodedValueDomain2 becomes
    // typens:GPCodedValueDomain2.
    start_typed_item(writer, root, "typens:" + std::string(root), with_namespaces);
    write_text_element(writer, "DomainName", name());
    writer.begin_element("FieldType");
    writer.close_start_tag();
    write_field_type(writer, field_type_);
    writer.write_end_element("FieldType");
    write_text_element(writer, "MergePolicy", merge_policy_name(merge_policy_));
    write_text_element(writer, "SplitPolicy", split_policy_name(split_policy_));
    write_text_element(writer, "Description", description_);
    // Written without content, yet it keeps its place in the sequence the reader goes through.
    write_empty_element(writer, "Owner");
}

void Domain::read_common_elements(Xml_item_reader& reader, std::string_view root)
{
    // A document of another kind has a different root and is refused here, before any member is
    // changed.
    if (!is_root_element(reader, root) || !reader.enter_element())
        raise<Bad_xml_exception>();
    set_name(parse_identifier_list(reader.read_string_element("DomainName", true)));
    field_type_ = field_type_from_xml(reader.read_string_element("FieldType", true));
    merge_policy_ = merge_policy_of(reader.read_string_element("MergePolicy", true));
    split_policy_ = split_policy_of(reader.read_string_element("SplitPolicy", true));
    description_ = reader.read_string_element("Description", true);
    // The owner is passed over and not kept; this brings the reader to the first element of the
    // derived class.
    reader.skip_element("Owner", true);
}

} // namespace Vexa_runtimecore::Geodatabase
