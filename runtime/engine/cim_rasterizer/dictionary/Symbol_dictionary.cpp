/*
 * Loads symbol dictionaries by name and turns a feature's attributes into symbol components with
 * labels. get shares loaded dictionaries across the process; load pairs a rule engine with a data
 * provider, and both must be there before anything can be looked up. In get_symbols the engine
 * names the components and label rules, and the provider supplies their content. Symbols, label
 * rules and parsed templates are cached per dictionary, so later features with the same keys need
 * no further query or parsing.
 */
#include "cim_rasterizer/dictionary/Symbol_dictionary.h"

#include "cim_rasterizer/dictionary/Dictionary_data_provider.h"
#include "cim_rasterizer/dictionary/Rule_engine.h"
#include "cim_rasterizer/dictionary/dictionary_content.h"
#include "cim_rasterizer/dictionary/rule_engine_registry.h"
#include "common/environment/Runtime_environment.h"

#include <mutex>

namespace Vexa_runtimecore::Cim_rule_engine {

namespace {

struct Dictionary_cache
{
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Symbol_dictionary>> dictionaries;
};

// Renderers may still ask for dictionaries while the process exits.
Dictionary_cache& dictionary_cache()
{
    // The object is on the heap and only the reference is static, so no destructor runs at exit
    // and the mutex and map stay usable.
    static Dictionary_cache& cache = *new Dictionary_cache;
    return cache;
}

// The position is the field code that get_item_field receives: 0 is NAME, 4 is TAGS. class_field
// must stay the position of "CLASS".
constexpr const char* item_field_columns[] = { "NAME", "Key", "CATEGORY", "CLASS", "TAGS" };
constexpr int class_field = 3;

} // namespace

std::shared_ptr<Symbol_dictionary> Symbol_dictionary::get(const std::string& name, const std::string& folder)
{
    Dictionary_cache& cache = dictionary_cache();
    // Held while loading, so that a dictionary loads once.
    const std::lock_guard lock(cache.mutex);
    // The name alone is the key. Once a dictionary is loaded, the folder passed in has no effect.
    const auto found = cache.dictionaries.find(name);
    if (found != cache.dictionaries.end())
        return found->second;
    auto dictionary = std::make_shared<Symbol_dictionary>();
    // A failed load is not remembered, so a later call tries again, for instance with another
    // folder.
    if (!dictionary->load(name, folder))
        return nullptr;
    cache.dictionaries.emplace(name, dictionary);
    return dictionary;
}

Symbol_dictionary::Symbol_dictionary() = default;
Symbol_dictionary::~Symbol_dictionary() = default;

bool Symbol_dictionary::load(const std::string& name, const std::string& folder)
{
    // For the name "abc" an empty folder gives "abc/abc.dat" below the symbols folder, while
    // "/data/" gives "/data/abc.dat". No separator is added to a given folder, so it must end in
    // one.
    path_ = folder.empty()
        ? Common::Runtime_environment::instance()->symbols_folder() + "/" + name + "/" + name + ".dat"
        : folder + name + ".dat";
    auto engine = create_rule_engine(name);
    if (!engine)
        return false;
    auto provider = std::make_shared<Dictionary_data_provider>();
    // The provider also opens a file without a readable version; such a file is refused here. The
    // engine and provider members are set only after these checks, so a failed first load leaves
    // both null.
    if (!provider->open(path_) || provider->version() == Dictionary_data_provider::unknown_version)
        return false;
    engine->set_data_provider(provider);
    rule_engine_ = std::move(engine);
    data_provider_ = std::move(provider);
    name_ = name;
    return true;
}

const std::string& Symbol_dictionary::symbol_json(const std::string& component)
{
    const auto cached = symbol_cache_.find(component);
    if (cached != symbol_cache_.end())
        return cached->second;
    std::string json
        = checked_symbol_json(component, data_provider_->lookup_filtered_value("CONTENT", "ITEMS", "Key", component));
    // An empty result is cached too, so a key the dictionary lacks is queried once and not for
    // every feature.
    return symbol_cache_.emplace(component, std::move(json)).first->second;
}

const std::vector<std::string>& Symbol_dictionary::label_rule(const std::string& rule_id)
{
    const auto cached = label_rule_cache_.find(rule_id);
    if (cached != label_rule_cache_.end())
        return cached->second;
    std::vector<std::string> rule = data_provider_->get_label_rule(rule_id);
    // The rule has three entries or none. Symbol and Placement are used as ITEMS IDs to find their
    // CONTENT, while Expression at position 1 stays as read.
    if (rule.size() == 3) {
        rule[0]
            = checked_symbol_json(rule[0], data_provider_->lookup_filtered_value("CONTENT", "ITEMS", "ID", rule[0]));
        rule[2]
            = checked_object_json(rule[2], data_provider_->lookup_filtered_value("CONTENT", "ITEMS", "ID", rule[2]));
    }
    return label_rule_cache_.emplace(rule_id, std::move(rule)).first->second;
}

std::string Symbol_dictionary::label_text(
    const std::string& rule_id, const std::string& expression, const Attributes& attributes)
{
    // The expression is parsed only on the first call for a rule id. Later calls rely on the id
    // having the same expression, which holds because label_rule caches the rule under that id.
    auto parsed = template_cache_.find(rule_id);
    if (parsed == template_cache_.end())
        parsed = template_cache_.emplace(rule_id, parse_template(expression)).first;
    return evaluate_template(parsed->second, attributes);
}

std::vector<Symbol_dictionary::Component> Symbol_dictionary::get_symbols(const Attributes& attributes)
{
    std::vector<Component> components;
    // load sets the engine and the provider together, so this test also covers the provider that
    // symbol_json and label_rule use unchecked.
    if (!rule_engine_)
        return components;
    for (const std::string& name : rule_engine_->symbol_names(attributes)) {
        auto symbol = std::make_shared<Cim_rule_symbol>();
        // A component without JSON is still added, which keeps one entry per name in the engine's
        // order.
        symbol->symbol_json = symbol_json(name);
        // Labels belong to the feature, so only its first component has them.
        if (components.empty()) {
            for (const std::string& rule_id : rule_engine_->label_rule_ids(attributes)) {
                const std::vector<std::string>& rule = label_rule(rule_id);
                // Skips an id with no row or several rows; the feature's other labels are kept.
                if (rule.size() != 3)
                    continue;
                symbol->labels.push_back(
                    { rule_id, rule[0], rule[1], rule[2], label_text(rule_id, rule[1], attributes) });
            }
        }
        components.emplace_back(name, std::move(symbol));
    }
    return components;
}

bool Symbol_dictionary::get_item_field(const std::string& item_name, int field, std::string& out)
{
    if (!data_provider_)
        return false;
    // The table has five entries, so codes 0 to 4 pass.
    if (field < 0 || field >= static_cast<int>(std::size(item_field_columns))) {
        out.clear();
        return false;
    }
    if (field == class_field) {
        // read_text leaves out alone when there is no row, so an old value would otherwise pass
        // for the item's class.
        out.clear();
        Dictionary_database& database = data_provider_->database();
        // ITEMS.CLASS holds an id, not a name, so this field needs the second table instead of
        // lookup_value.
        const auto statement = database.prepare("SELECT CLASSES.NAME FROM CLASSES WHERE CLASSES.ID = "
                                                "(SELECT ITEMS.CLASS FROM ITEMS WHERE ITEMS.NAME = :value)",
            true);
        if (statement && statement->bind_text(":value", item_name))
            database.read_text(out, *statement, 0);
    } else {
        out = data_provider_->lookup_value(item_name, item_field_columns[field]);
    }
    // An unknown item and an item whose field is empty both give false.
    return !out.empty();
}

} // namespace Vexa_runtimecore::Cim_rule_engine
