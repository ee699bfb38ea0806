/*
 * Answers queries about the reference fields by walking the annotations, which name their field by
 * a 0-based index. Each query first resets the caller's container, so nothing of an earlier call
 * remains. The alias and role queries skip an index past the fields, while the dictionary query
 * throws.
 */
#include "geocoding/configuration/Mapping_schema.h"

#include "geocoding/configuration/Section_reader.h"

#include "common/text/utf_text.h"

namespace Vexa_runtimecore::Geocoding {

void Mapping_schema::dictionary_fields(bool dictionary, std::map<const Symbol*, std::string>& out) const
{
    out.clear();
    for (const Field_annotation& annotation : field_annotations) {
        // Annotations with the other flag are passed over before their index is checked.
        if (annotation.dictionary != dictionary)
            continue;
        if (annotation.field >= reference_fields.size())
            throw_malformed();
        const Reference_field_definition& field = reference_fields[annotation.field];
        // When two fields share a symbol, emplace keeps the name that came first.
        if (field.symbol != nullptr && virtual_field_methods.count(field.name) == 0)
            out.emplace(field.symbol, field.name);
    }
}

void Mapping_schema::field_aliases(std::vector<std::u16string>& out) const
{
    out.assign(reference_fields.size(), std::u16string());
    for (const Field_annotation& annotation : field_annotations)
        if (annotation.field < out.size())
            out[annotation.field] = Common::utf8_to_wide(annotation.alias);
}

void Mapping_schema::field_roles(std::vector<std::uint8_t>& out) const
{
    out.assign(reference_fields.size(), 0);
    for (const Field_annotation& annotation : field_annotations) {
        if (annotation.field >= out.size())
            continue;
        // Any other role code leaves what an earlier annotation of the field has set.
        if (annotation.role == 2)
            out[annotation.field] = 1;
        else if (annotation.role == 1)
            out[annotation.field] = 2;
    }
}

} // namespace Vexa_runtimecore::Geocoding
