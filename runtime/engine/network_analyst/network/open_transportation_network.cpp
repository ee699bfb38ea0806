#include "network_analyst/network/Transportation_network.h"

#include "common/errors/Common_exceptions.h"
#include "geodatabase/catalog/Catalog_dataset_base.h"
#include "geodatabase/database/Database.h"
#include "geodatabase/database/Item_cache.h"
#include "geodatabase/errors/Geodatabase_exception.h"
#include "geodatabase/errors/geodatabase_errors.h"

#include <map>

namespace Vexa_runtimecore::Geodatabase {

namespace {

class Network_cache;

// The network cache registered in each database, found again by the
// database's address; a cache leaves the map when its database destroys it.
struct Network_caches
{
    std::mutex lock;
    std::map<const Database*, Network_cache*> by_database;
};

Network_caches& network_caches()
{
    static Network_caches& caches = *new Network_caches;
    return caches;
}

class Network_cache : public Cache<Transportation_network>
{
public:
    explicit Network_cache(const Database* database)
        : database_(database)
    { }
    ~Network_cache() override
    {
        Network_caches& caches = network_caches();
        const std::lock_guard<std::mutex> lock(caches.lock);
        const auto found = caches.by_database.find(database_);
        if (found != caches.by_database.end() && found->second == this)
            caches.by_database.erase(found);
    }

private:
    const Database* database_;
};

// Under the lock of the caches.
Network_cache& cache_of(Database& database, Network_caches& caches)
{
    Network_cache*& cache = caches.by_database[&database];
    if (cache == nullptr) {
        auto made = std::make_unique<Network_cache>(&database);
        cache = made.get();
        database.set_item_cache(Transportation_network::network_item_type, std::move(made));
    }
    return *cache;
}

// Null unless a live network of the name still holds its database.
std::shared_ptr<Transportation_network> live_network(Database& database, const std::string& name)
{
    Network_caches& caches = network_caches();
    const std::lock_guard<std::mutex> lock(caches.lock);
    Network_cache& cache = cache_of(database, caches);
    std::shared_ptr<Transportation_network> network = cache.find(name);
    if (network && !network->database()) {
        cache.erase(name);
        network.reset();
    }
    return network;
}

// The name becomes part of the index files' path.
bool is_plain_name(const std::string& name)
{
    return !name.empty() && name.find_first_of("/\\") == std::string::npos && name.find("..") == std::string::npos;
}

} // namespace

Transportation_network_definition read_network_definition(Database& database, const std::string& name)
{
    Catalog_dataset_base* catalog = database.catalog();
    if (catalog == nullptr)
        raise<Item_not_found_exception>(name);
    Catalog_table_info item = catalog->get_item({ Transportation_network::network_item_type, name });
    Transportation_network_definition definition;
    item.read_definition(definition);
    return definition;
}

std::shared_ptr<Transportation_network> open_transportation_network(
    const std::shared_ptr<Database>& database, const std::string& name)
{
    if (!database || !is_plain_name(name))
        raise<Common::Invalid_argument_exception>("open_transportation_network");
    if (std::shared_ptr<Transportation_network> network = live_network(*database, name))
        return network;
    // Built outside the lock: opening reads files and tables.
    auto network = std::make_shared<Transportation_network>(database, read_network_definition(*database, name));
    Network_caches& caches = network_caches();
    const std::lock_guard<std::mutex> lock(caches.lock);
    Network_cache& cache = cache_of(*database, caches);
    // Another opening of the name may have been first.
    if (std::shared_ptr<Transportation_network> first = cache.find(name); first && first->database())
        return first;
    cache.erase(name);
    cache.insert(name, network);
    return network;
}

} // namespace Vexa_runtimecore::Geodatabase
