#pragma once

#include "cim_rasterizer/dictionary/Attributes.h"
#include "cim_rasterizer/dictionary/Cim_rule_symbol.h"
#include "cim_rasterizer/dictionary/label_text.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Vexa_runtimecore::Cim_rule_engine {

class Dictionary_data_provider;
class Rule_engine;

// A symbology's dictionary: its rule engine names a feature's symbol
// components and label rules, its SQLite file holds their CIM JSON. Every
// row is read once; symbols, label rules and parsed templates stay cached
// for the life of the process (the file is read-only). Only get is
// thread-safe: one dictionary serves one thread at a time.
class Symbol_dictionary
{
public:
    using Component = std::pair<std::string, std::shared_ptr<Cim_rule_symbol>>;

    // The process's dictionary of the name, loaded at the first call that
    // succeeds. The file is folder + name + ".dat", or with an empty folder
    // <symbols folder>/<name>/<name>.dat.
    static std::shared_ptr<Symbol_dictionary> get(const std::string& name, const std::string& folder);

    Symbol_dictionary();
    ~Symbol_dictionary();
    Symbol_dictionary(const Symbol_dictionary&) = delete;
    Symbol_dictionary& operator=(const Symbol_dictionary&) = delete;

    // False without a rule engine registered under the name, or when the
    // file does not open or has no version.
    bool load(const std::string& name, const std::string& folder);

    // The components in the rule engine's order; the first carries the
    // feature's labels. A value that has no text form raises
    // Common::Conversion_failed_exception and the query gives nothing.
    std::vector<Component> get_symbols(const Attributes& attributes);

    // Field 0 NAME, 1 Key, 2 CATEGORY, 3 the item's class (the NAME of its
    // CLASSES row), 4 TAGS, of the item of that NAME; true when out is not
    // empty. Without a file out stays as it is.
    bool get_item_field(const std::string& item_name, int field, std::string& out);

    // The template of the rule, parsed at its first use, filled in.
    std::string label_text(const std::string& rule_id, const std::string& expression, const Attributes& attributes);

    const std::string& path() const { return path_; }
    const std::string& name() const { return name_; }
    const std::shared_ptr<Rule_engine>& rule_engine() const { return rule_engine_; }
    const std::shared_ptr<Dictionary_data_provider>& data_provider() const { return data_provider_; }

private:
    const std::string& symbol_json(const std::string& component);
    // Text symbol JSON, expression, placement JSON; empty for a rule without
    // exactly one row.
    const std::vector<std::string>& label_rule(const std::string& rule_id);

    std::string path_;
    std::string name_;
    std::shared_ptr<Rule_engine> rule_engine_;
    std::shared_ptr<Dictionary_data_provider> data_provider_;
    std::map<std::string, std::string> symbol_cache_;
    std::map<std::string, std::vector<std::string>> label_rule_cache_;
    std::map<std::string, Label_template> template_cache_;
};

} // namespace Vexa_runtimecore::Cim_rule_engine
