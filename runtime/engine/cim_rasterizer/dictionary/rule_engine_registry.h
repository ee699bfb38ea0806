#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Vexa_runtimecore::Cim_rule_engine {

class Rule_engine;

using Rule_engine_factory = std::function<std::shared_ptr<Rule_engine>()>;

// The process's rule engines by dictionary name (case-sensitive); a later
// registration under a name replaces the earlier one. Thread-safe.
void register_rule_engine(const std::string& name, Rule_engine_factory factory);

// A new engine of the name; null when none is registered or the factory
// makes none.
std::shared_ptr<Rule_engine> create_rule_engine(const std::string& name);

} // namespace Vexa_runtimecore::Cim_rule_engine
