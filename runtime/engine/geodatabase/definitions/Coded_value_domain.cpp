#include "geodatabase/definitions/Coded_value_domain.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/typed_value_xml.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <algorithm>

namespace Vexa_runtimecore::Geodatabase {

Coded_value_domain::Coded_value_domain(const std::string& name, Value_type field_type)
    : Domain(name, field_type)
{ }

void Coded_value_domain::add_coded_value(const Row_value& code, const std::string& name)
{
    if (code.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    if (std::any_of(
            coded_values_.begin(), coded_values_.end(), [&](const Coded_value& entry) { return entry.code == code; }))
        raise<Duplicate_code_exception>();
    coded_values_.push_back({ code, name });
}

bool Coded_value_domain::contains_value(const Row_value& value) const
{
    if (value.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    return std::any_of(
        coded_values_.begin(), coded_values_.end(), [&](const Coded_value& entry) { return entry.code == value; });
}

void Coded_value_domain::copy_from(const Domain& other)
{
    if (other.item_type() != 5)
        raise<Wrong_item_type_exception>();
    Domain::copy_from(other);
    coded_values_ = static_cast<const Coded_value_domain&>(other).coded_values_;
}

void Coded_value_domain::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    write_common_elements(writer, "GPCodedValueDomain2", with_namespaces);
    typed_start(writer, "CodedValues", "typens:ArrayOfCodedValue");
    for (const Coded_value& entry : coded_values_) {
        typed_start(writer, "CodedValue", "typens:CodedValue");
        write_text_element(writer, "Name", entry.name);
        write_typed_value(writer, "Code", entry.code);
        writer.write_end_element("CodedValue");
    }
    writer.write_end_element("CodedValues");
    writer.write_end_element("GPCodedValueDomain2");
}

void Coded_value_domain::read_xml(Xml_item_reader& reader)
{
    read_common_elements(reader, "GPCodedValueDomain2");
    reader.expect_element("CodedValues");
    if (!reader.enter_element())
        raise<Bad_xml_exception>();
    coded_values_.clear();
    do {
        if (!reader.is_element("CodedValue"))
            break;
        if (!reader.enter_element())
            raise<Bad_xml_exception>();
        Coded_value entry;
        entry.name = reader.read_string_element("Name", true);
        reader.expect_element("Code");
        entry.code = read_typed_value(reader);
        reader.leave_element();
        coded_values_.push_back(std::move(entry));
    } while (reader.next_element());
    reader.leave_element();
    reader.leave_element();
}

} // namespace Vexa_runtimecore::Geodatabase
