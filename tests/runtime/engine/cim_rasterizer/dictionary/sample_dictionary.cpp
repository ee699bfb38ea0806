/*
 * Builds small SQLite files by feeding SQL text to the command line tool, and reads them back
 * through the same tool. The sample text starts with the schema, since its INSERT statements need
 * the tables to exist. A separate part supplies a rule engine that answers from a map, registered
 * through a factory under a name the caller picks.
 */
#include "sample_dictionary.h"

#include "cim_rasterizer/dictionary/rule_engine_registry.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace sample_dictionary {

namespace Dictionary = Vexa_runtimecore::Cim_rule_engine;

const char schema[] = R"(
CREATE TABLE ITEMS(ID TEXT, NAME TEXT, Key TEXT, CATEGORY TEXT, CLASS TEXT, TAGS TEXT, CONTENT TEXT);
CREATE TABLE CLASSES(ID TEXT, NAME TEXT);
CREATE TABLE LabelRules(ID TEXT, Symbol TEXT, Expression TEXT, Placement TEXT);
CREATE TABLE DatabaseVersion(Version TEXT);
)";

std::string scratch_path(const std::string& name)
{
    const char* folder = std::getenv("TMPDIR");
    return std::string(folder != nullptr ? folder : "/tmp") + "/" + name;
}

bool make_database(const std::string& path, const std::string& sql)
{
    // The SQL travels in a file on standard input, so its quotes never meet the shell. The path
    // does, inside single quotes, and so must not contain one.
    const std::string script = path + ".sql";
    // A database left from an earlier run would make the CREATE TABLE statements fail.
    std::remove(path.c_str());
    // The temporary stream closes at the end of this statement, which flushes the script before
    // the tool opens it.
    std::ofstream(script) << sql;
    // With -bail the tool stops at the first SQL error and exits with a non-zero status, which
    // becomes false below.
    const std::string command = std::string(SQLITE3_TOOL) + " -bail '" + path + "' < '" + script + "'";
    const int status = std::system(command.c_str());
    std::remove(script.c_str());
    // The exit status has a meaning only after a normal exit, hence the order of the two checks.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string tool_query(const std::string& path, const std::string& sql)
{
    const std::string script = path + ".query.sql";
    // The terminator is added here, so callers pass the query without a semicolon.
    std::ofstream(script) << sql << ";\n";
    const std::string command = std::string(SQLITE3_TOOL) + " -readonly -list '" + path + "' < '" + script + "'";
    FILE* tool = popen(command.c_str(), "r");
    std::string output;
    // If the tool cannot be started the result is empty, the same as for a query without rows.
    if (tool != nullptr) {
        char buffer[4096];
        std::size_t read = 0;
        while ((read = std::fread(buffer, 1, sizeof buffer, tool)) > 0)
            output.append(buffer, read);
        pclose(tool);
    }
    std::remove(script.c_str());
    return output;
}

// Doubles each single quote, as SQL requires: Marker's becomes 'Marker''s'.
std::string literal(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c;
        if (c == '\'')
            quoted += '\'';
    }
    return quoted + "'";
}

const char marker_json[] = R"({"type":"CIMPointSymbol","symbolLayers":[{"type":"CIMSimpleMarker","size":8}]})";
const char frame_json[]
    = R"({"type":"CIMPolygonSymbol","symbolLayers":[{"type":"CIMFill","name":"f","enable":true,"primitiveName":"f"}]})";
const char text_symbol_json[] = R"({"type":"CIMTextSymbol","text":"t","fontFamilyName":"Sans"})";
const char placement_json[] = R"({"featureType":"Point"})";

std::string sample_sql()
{
    return std::string(schema) + "INSERT INTO DatabaseVersion VALUES ('3.1');\n"
        + "INSERT INTO CLASSES VALUES ('7', 'Point Symbol');\n"
        + "INSERT INTO ITEMS VALUES ('1', 'Frame', 'frame', 'Frames', '7', 'a;b', " + literal(frame_json) + ");\n"
        + "INSERT INTO ITEMS VALUES ('2', 'Marker''s', 'marker', 'Icons', '8', NULL, " + literal(marker_json) + ");\n"
        + "INSERT INTO ITEMS VALUES ('3', 'Text', 'text', 'Text', '7', NULL, " + literal(text_symbol_json) + ");\n"
        + "INSERT INTO ITEMS VALUES ('4', 'Placement', 'placement', 'Text', NULL, NULL, " + literal(placement_json)
        + ");\n"
        + "INSERT INTO LabelRules VALUES ('10', '3', 'Unit [Designation]', '4'), ('11', '3', '[Higher]', '4');\n";
}

Table_rule_engine::Table_rule_engine(std::map<std::string, Strings> components, Strings label_rules)
    : components_(std::move(components))
    , label_rules_(std::move(label_rules))
{ }

Strings Table_rule_engine::symbol_names(const Dictionary::Attributes& attributes)
{
    // The first attribute named exactly "kind" decides. Its value must hold a std::string,
    // otherwise any_cast throws. An unknown kind gives an empty list, because operator[] inserts
    // an empty entry for it.
    for (const auto& [name, value] : attributes) {
        if (name == "kind")
            return components_[std::any_cast<std::string>(value)];
    }
    return {};
}

Strings Table_rule_engine::label_rule_ids(const Dictionary::Attributes& attributes)
{
    for (const auto& attribute : attributes) {
        if (attribute.first == "labels")
            return label_rules_;
    }
    return {};
}

void Table_rule_engine::set_data_provider(std::shared_ptr<Dictionary::Dictionary_data_provider> provider)
{
    provider_ = std::move(provider);
}

void register_table_engine(const std::string& name)
{
    // Each call of the factory makes a new engine, so engines share no table or provider. The
    // label rules keep their default, in which 99 matches no rule of the sample.
    Dictionary::register_rule_engine(name, [] {
        return std::make_shared<Table_rule_engine>(
            std::map<std::string, Strings> { { "unit", { "frame", "marker", "missing" } }, { "bare", { "marker" } } });
    });
}

} // namespace sample_dictionary
