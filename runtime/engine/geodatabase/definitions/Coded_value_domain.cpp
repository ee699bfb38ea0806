/*
 * Keeps a domain's codes in a list, in order, with a set of text keys beside it that finds
 * duplicates without a scan. Adding a code updates both; copying and reading replace the whole
 * list and then rebuild the set through index_codes. Code that changes the list in a new way has
 * to keep the set in step as well. The XML writer and reader go through the same elements in the
 * same order, after the part shared by all domains.
 */
#include "geodatabase/definitions/Coded_value_domain.h"

#include "common/errors/Sqlite_exception.h"
#include "geodatabase/definitions/Xml_item_reader.h"
#include "geodatabase/definitions/Xml_item_writer.h"
#include "geodatabase/definitions/item_xml_tags.h"
#include "geodatabase/definitions/typed_value_xml.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Equal for two codes exactly when they are equal values of one type; none
// for a type without one.
std::optional<std::string> coded_value_key(const Row_value& code)
{
    // The leading letter keeps kinds of value apart: the number 5 gives "i5" and the text 5 gives
    // "s5".
    switch (code.type()) {
    case Value_type::int16:
        return "i" + std::to_string(code.get_int16());
    case Value_type::int32:
        return "i" + std::to_string(code.get_int32());
    case Value_type::int64:
        return "i" + std::to_string(code.get_int64());
    case Value_type::float32:
    case Value_type::float64: {
        const double value = code.type() == Value_type::float32 ? code.get_float() : code.get_double();
        if (std::isnan(value))
            return std::nullopt;
        // 0.0 and -0.0 are equal but print differently with %a, so both get one fixed key.
        if (value == 0)
            return std::string("f0");
        // %a prints the exact value in hexadecimal, so two different doubles do not round to the
        // same text as they could in short decimal form. The longest result is about 25
        // characters, well within the buffer.
        char text[40];
        std::snprintf(text, sizeof text, "f%a", value);
        return std::string(text);
    }
    case Value_type::date:
        return "d" + std::to_string(code.get_date().milliseconds());
    case Value_type::string:
        return "s" + code.get_string();
    case Value_type::guid: {
        const Guid guid = code.get_guid();
        return "g" + std::string(guid.begin(), guid.end());
    }
    default:
        return std::nullopt;
    }
}

} // namespace

Coded_value_domain::Coded_value_domain(const std::string& name, Value_type field_type)
    : Domain(name, field_type)
{ }

// Both checks come before the list is touched, so a rejected code changes nothing. Adding the
// int32 code 7 stores the key "i7"; adding 7 again finds that key and raises.
void Coded_value_domain::add_coded_value(const Row_value& code, const std::string& name)
{
    if (code.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    // A null code has no key, nor has NaN or a type without one; these are compared with the
    // listed codes one by one.
    std::optional<std::string> key = code.is_null() ? std::nullopt : coded_value_key(code);
    if (key) {
        if (code_keys_.count(*key) != 0)
            raise<Duplicate_code_exception>();
    } else if (std::any_of(coded_values_.begin(), coded_values_.end(),
                   [&](const Coded_value& entry) { return entry.code == code; })) {
        raise<Duplicate_code_exception>();
    }
    coded_values_.push_back({ code, name });
    if (key)
        code_keys_.insert(std::move(*key));
}

// Equal codes collapse to one key here while the list keeps them all, so the set can be smaller
// than the list.
void Coded_value_domain::index_codes()
{
    code_keys_.clear();
    for (const Coded_value& entry : coded_values_)
        if (auto key = entry.code.is_null() ? std::nullopt : coded_value_key(entry.code))
            code_keys_.insert(std::move(*key));
}

// Compares by value and does not use the keys. A value of another type raises instead of answering
// false, so callers match the type first.
bool Coded_value_domain::contains_value(const Row_value& value) const
{
    if (value.type() != field_type())
        raise<Common::Sqlite_mismatch_exception>();
    return std::any_of(
        coded_values_.begin(), coded_values_.end(), [&](const Coded_value& entry) { return entry.code == value; });
}

void Coded_value_domain::copy_from(const Domain& other)
{
    // Checked before anything is copied, so a wrong kind leaves this domain unchanged; the cast
    // below relies on it.
    if (other.item_type() != 5)
        raise<Wrong_item_type_exception>();
    Domain::copy_from(other);
    coded_values_ = static_cast<const Coded_value_domain&>(other).coded_values_;
    index_codes();
}

void Coded_value_domain::write_xml(Xml_item_writer& writer, bool with_namespaces) const
{
    // Opens the root element and leaves it open; the last call of this method closes it.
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
    // Entering CodedValues puts the reader on its first child, so the body runs before the first
    // next_element. An element of another name ends the list.
    do {
        if (!reader.is_element("CodedValue"))
            break;
        if (!reader.enter_element())
            raise<Bad_xml_exception>();
        Coded_value entry;
        entry.name = reader.read_string_element("Name", true);
        reader.expect_element("Code");
        entry.code = read_typed_value(reader);
        // Steps back out to the CodedValue, so that next_element moves to its sibling and not
        // within the entry.
        reader.leave_element();
        coded_values_.push_back(std::move(entry));
    } while (reader.next_element());
    // Two levels to leave: CodedValues, then the root that read_common_elements entered.
    reader.leave_element();
    reader.leave_element();
    index_codes();
}

} // namespace Vexa_runtimecore::Geodatabase
