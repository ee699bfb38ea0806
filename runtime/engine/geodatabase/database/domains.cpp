/*
 * Opens attribute domains by name and stores them, keeping live instances shared through the
 * database's domain cache. Opening tries the cache first and reads the catalog only on a miss or a
 * wrong kind. Storing writes the catalog first, then opens the name by the same path and brings
 * the instance it gets up to date. Cache entries are weak, so the returned pointer is what keeps a
 * domain alive and shared.
 */
#include "geodatabase/database/domains.h"

#include "geodatabase/database/Database.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

namespace Vexa_runtimecore::Geodatabase {

namespace {

// Used both as the cache's slot and as the item type that looks up a domain of either kind; the
// records found carry their own type, 4 for range and 5 for coded value.
constexpr int domain_kind = 3;

Catalog_dataset_base& catalog_of(Database& database, const std::string& name)
{
    Catalog_dataset_base* catalog = database.catalog();
    if (catalog == nullptr)
        raise<Item_not_found_exception>(name);
    return *catalog;
}

// The stored item of the kind, read into a new instance; cached unless a
// live domain holds the name.
template <typename Kind>
std::shared_ptr<Kind> read_into_cache(Database& database, Catalog_table_info record, const std::string& name)
{
    auto domain = std::make_shared<Kind>();
    // Filled before it is cached, so a document that fails to read leaves no entry behind.
    record.read_definition(*domain);
    database.cache<Domain>(domain_kind).insert(name, domain);
    return domain;
}

template <typename Kind>
std::shared_ptr<Kind> open_kind(const std::shared_ptr<Database>& database, const std::string& name)
{
    // item_type is a virtual member, so an instance is needed to ask for it; the probe has no
    // other use.
    const Kind probe;
    // The type test is what makes the cast valid. A live domain of the other kind under this name
    // falls through to the catalog, which is asked for exactly this kind.
    if (std::shared_ptr<Domain> cached = domain_cache(database).find(name))
        if (cached->item_type() == probe.item_type())
            return std::static_pointer_cast<Kind>(cached);
    return read_into_cache<Kind>(*database, catalog_of(*database, name).get_item({ probe.item_type(), name }), name);
}

// The result need not be the pointer passed in: if the cache does not hold that instance, the
// caller gets the cached one or a fresh one read from the row just written. Later changes should
// go to the result.
template <typename Kind>
std::shared_ptr<Kind> store_kind(const std::shared_ptr<Database>& database, const std::shared_ptr<Kind>& domain)
{
    Catalog_dataset_base& catalog = catalog_of(*database, domain->name());
    const Item_key key { domain->item_type(), domain->name() };
    if (catalog.item_exists(key))
        catalog.update_item(key, *domain);
    else
        catalog.insert_item(key, *domain, nullptr);
    std::shared_ptr<Kind> opened = open_kind<Kind>(database, domain->name());
    if (opened != domain) {
        // Domain::copy_from carries the description and field type but not the policies, so these
        // are set one by one.
        opened->copy_from(*domain);
        opened->set_merge_policy(domain->merge_policy());
        opened->set_split_policy(domain->split_policy());
    }
    return opened;
}

} // namespace

Cache<Domain>& domain_cache(const std::shared_ptr<Database>& database)
{
    return database->cache<Domain>(domain_kind);
}

std::shared_ptr<Coded_value_domain> open_coded_value_domain(
    const std::shared_ptr<Database>& database, const std::string& name)
{
    return open_kind<Coded_value_domain>(database, name);
}

std::shared_ptr<Range_domain> open_range_domain(const std::shared_ptr<Database>& database, const std::string& name)
{
    return open_kind<Range_domain>(database, name);
}

// A cached domain is returned whatever its kind. Otherwise the stored record's type picks the
// class to build, and a type other than 4 or 5 is treated as not found.
std::shared_ptr<Domain> Database::open_domain(const std::shared_ptr<Database>& database, const std::string& name)
{
    if (std::shared_ptr<Domain> cached = domain_cache(database).find(name))
        return cached;
    Catalog_table_info record = catalog_of(*database, name).get_item({ domain_kind, name });
    if (record.item_type() == 4)
        return read_into_cache<Range_domain>(*database, std::move(record), name);
    if (record.item_type() == 5)
        return read_into_cache<Coded_value_domain>(*database, std::move(record), name);
    raise<Item_not_found_exception>(name);
}

std::shared_ptr<Coded_value_domain> store_coded_value_domain(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Coded_value_domain>& domain)
{
    return store_kind(database, domain);
}

std::shared_ptr<Range_domain> store_range_domain(
    const std::shared_ptr<Database>& database, const std::shared_ptr<Range_domain>& domain)
{
    return store_kind(database, domain);
}

} // namespace Vexa_runtimecore::Geodatabase
