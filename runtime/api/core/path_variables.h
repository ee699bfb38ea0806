#pragma once

// The application's path variables, by the framework's rules, applied here
// without its log messages (results are the same):
// - a variable is the application object's dynamic property
//   "Terrix/Runtime/pathVariables.<name>"; with the fallbacks, else the
//   trimmed value in the settings group "Terrix/Runtime/pathVariables", else
//   the environment variable; still empty, the built-in HOME (home folder) or
//   TEMP (temporary folder), which is then stored as the property;
// - a path starting with "$" or "~" names a variable up to the first "/", or
//   failing that the first "\" ("~" alone or before a separator is HOME) and
//   has it replaced by the variable's value.

#include <QString>

namespace VexaRuntimeQt {

// The variable's value; `default_value` for an empty name.
QString path_variable(const QString& name, const QString& default_value, bool use_fallbacks);

// The path with its leading variable expanded; other paths unchanged. A
// variable without a value gives the empty path: the rest alone would name a
// folder below the file-system root.
QString resolved_path(const QString& path, bool use_fallbacks);

// Sets the variable's property, or clears it for an empty value; an empty
// name, or no application object, does nothing.
void set_path_variable(const QString& name, const QString& value);

} // namespace VexaRuntimeQt
