#pragma once

#include "geodatabase/definitions/Domain.h"
#include "geodatabase/values/Row_value.h"

#include <string>
#include <unordered_set>
#include <vector>

namespace Vexa_runtimecore::Geodatabase {

// One allowed value of a coded value domain and the name shown for it.
struct Coded_value
{
    Row_value code;
    std::string name;
};

// A domain that lists its allowed codes (item type 5), in the order they
// were added or stored; stored as a "GPCodedValueDomain2" document.
class Coded_value_domain : public Domain
{
public:
    // Type none and no codes: what read_xml fills.
    Coded_value_domain() = default;
    // Any field type.
    Coded_value_domain(const std::string& name, Value_type field_type);

    std::int32_t item_type() const override { return 5; }
    void write_xml(Xml_item_writer& writer, bool with_namespaces) const override;
    // Codes are kept as stored, duplicates and other types included; a
    // document without codes is Bad_xml_exception.
    void read_xml(Xml_item_reader& reader) override;
    bool contains_value(const Row_value& value) const override;
    // Raises Wrong_item_type_exception for a range domain.
    void copy_from(const Domain& other) override;

    // Raises Common::Sqlite_mismatch_exception for a code of another type
    // than field_type and Duplicate_code_exception for a code already listed.
    void add_coded_value(const Row_value& code, const std::string& name);
    std::vector<Coded_value> coded_values() const { return coded_values_; }

private:
    void index_codes();

    std::vector<Coded_value> coded_values_;
    // The listed codes by an exact key, so that adding one does not compare
    // it with every code before it; codes of types without a key (and NaN,
    // which equals nothing) are not in it.
    std::unordered_set<std::string> code_keys_;
};

} // namespace Vexa_runtimecore::Geodatabase
