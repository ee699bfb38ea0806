#pragma once

#include "cim_rasterizer/dictionary/Rule_engine.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Dictionary files for the tests, made by the sqlite3 tool from SQL text and
// read back by it (no database file is checked in), and a rule engine that
// maps attributes to components by a table.
namespace sample_dictionary {

using Strings = std::vector<std::string>;

// The tables a dictionary reads: ITEMS, CLASSES, LabelRules, DatabaseVersion
// (without a row).
extern const char schema[];

// The sample's items: a frame, a marker, a text symbol and a placement.
extern const char marker_json[];
extern const char frame_json[];
extern const char text_symbol_json[];
extern const char placement_json[];

// The sample: version 3.1; items 1 "Frame" (key frame, class 7 "Point
// Symbol"), 2 "Marker's" (key marker, class 8 without a row), 3 "Text",
// 4 "Placement"; label rules 10 "Unit [Designation]" and 11 "[Higher]", both
// with text symbol 3 and placement 4.
std::string sample_sql();

// A path in the test process's private TMPDIR.
std::string scratch_path(const std::string& name);

// Runs the script on a new file at path; false when the tool fails.
bool make_database(const std::string& path, const std::string& sql);

// The texts the tool prints for the query, one line per row.
std::string tool_query(const std::string& path, const std::string& sql);

// An SQL string literal of the text.
std::string literal(const std::string& text);

// The attribute "kind" (a std::string) picks the components from the table;
// a feature with an attribute "labels" gets the label rules.
class Table_rule_engine : public Vexa_runtimecore::Cim_rule_engine::Rule_engine
{
public:
    explicit Table_rule_engine(std::map<std::string, Strings> components, Strings label_rules = { "10", "11", "99" });

    Strings symbol_names(const Vexa_runtimecore::Cim_rule_engine::Attributes& attributes) override;
    Strings label_rule_ids(const Vexa_runtimecore::Cim_rule_engine::Attributes& attributes) override;
    void set_data_provider(
        std::shared_ptr<Vexa_runtimecore::Cim_rule_engine::Dictionary_data_provider> provider) override;

private:
    std::map<std::string, Strings> components_;
    Strings label_rules_;
    std::shared_ptr<Vexa_runtimecore::Cim_rule_engine::Dictionary_data_provider> provider_;
};

// Registers under the name a table engine whose kind "unit" names frame,
// marker and missing, and "bare" the marker alone.
void register_table_engine(const std::string& name);

} // namespace sample_dictionary
