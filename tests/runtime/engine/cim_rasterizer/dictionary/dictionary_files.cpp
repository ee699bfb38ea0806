/*
 * Drives the sqlite3 command-line tool to make databases and to query them apart from the
 * runtime's own reading. Both runners write the SQL to a script beside the database, feed it to
 * the tool's standard input and then remove it.
 */
#include "dictionary_files.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sys/wait.h>

namespace dictionary_files {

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
    const std::string script = path + ".sql";
    // An old file would still have its tables, and the CREATE TABLE statements would fail on them.
    std::remove(path.c_str());
    std::ofstream(script) << sql;
    // With -bail the tool stops at the first SQL error and exits with a failure, which the status
    // check below relies on.
    const std::string command = std::string(SQLITE3_TOOL) + " -bail '" + path + "' < '" + script + "'";
    const int status = std::system(command.c_str());
    std::remove(script.c_str());
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string tool_query(const std::string& path, const std::string& sql)
{
    const std::string script = path + ".query.sql";
    std::ofstream(script) << sql << ";\n";
    const std::string command = std::string(SQLITE3_TOOL) + " -readonly -list '" + path + "' < '" + script + "'";
    FILE* tool = popen(command.c_str(), "r");
    std::string output;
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

// Doubles each single quote and wraps the text: it's becomes 'it''s'.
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

} // namespace dictionary_files
