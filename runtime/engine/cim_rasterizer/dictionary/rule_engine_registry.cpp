/*
 * Keeps one process-wide, mutex-guarded map from dictionary name to factory, which
 * create_rule_engine consults to make a new engine at each call.
 */
#include "cim_rasterizer/dictionary/rule_engine_registry.h"

#include "cim_rasterizer/dictionary/Rule_engine.h"

#include <map>
#include <mutex>

namespace Vexa_runtimecore::Cim_rule_engine {

namespace {

struct Registry
{
    std::mutex mutex;
    std::map<std::string, Rule_engine_factory> factories;
};

// Dictionaries may still be opened by worker threads while the process exits.
Registry& registry()
{
    static Registry& instance = *new Registry;
    return instance;
}

} // namespace

void register_rule_engine(const std::string& name, Rule_engine_factory factory)
{
    Registry& engines = registry();
    const std::lock_guard lock(engines.mutex);
    engines.factories[name] = std::move(factory);
}

std::shared_ptr<Rule_engine> create_rule_engine(const std::string& name)
{
    Rule_engine_factory factory;
    {
        Registry& engines = registry();
        const std::lock_guard lock(engines.mutex);
        const auto found = engines.factories.find(name);
        // An empty factory counts as unregistered, since calling an empty std::function throws.
        if (found == engines.factories.end() || !found->second)
            return nullptr;
        // Copied so that the factory runs after the lock is released: a factory that registers or
        // creates another engine would otherwise lock the same non-recursive mutex twice.
        factory = found->second;
    }
    return factory();
}

} // namespace Vexa_runtimecore::Cim_rule_engine
