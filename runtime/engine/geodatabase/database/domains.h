#pragma once

#include "geodatabase/database/Item_cache.h"
#include "geodatabase/definitions/Coded_value_domain.h"
#include "geodatabase/definitions/Range_domain.h"

#include <memory>
#include <string>

namespace Vexa_runtimecore::Geodatabase {

class Database;

// Attribute domains of a database: opened by name from its catalog and kept
// in its domain cache while somebody holds them. A name the catalog does not
// hold raises Item_not_found_exception (with the name).

// The database's cache of domains (item kind 3).
Cache<Domain>& domain_cache(const std::shared_ptr<Database>& database);

// The live cached domain of that name when it is of the asked kind; else the
// stored item read into a new instance, cached unless a live domain of the
// other kind holds the name.
std::shared_ptr<Coded_value_domain> open_coded_value_domain(
    const std::shared_ptr<Database>& database, const std::string& name);
std::shared_ptr<Range_domain> open_range_domain(const std::shared_ptr<Database>& database, const std::string& name);
// Database::open_domain opens a domain whatever its kind.

// Inserts the domain into the catalog, or replaces the stored definition of
// that name, and answers what opening it then gives. A live cached instance
// of the name other than the domain given takes the stored contents (codes
// or bounds, type, description and policies), so its holders see what the
// catalog holds.
std::shared_ptr<Coded_value_domain> store_coded_value_domain(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Coded_value_domain>& domain);
std::shared_ptr<Range_domain> store_range_domain(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Range_domain>& domain);

} // namespace Vexa_runtimecore::Geodatabase
