/*
 * Keeps the options for opening a locator in a heap record that each settings object owns alone.
 * The accessors read and write that record directly and check nothing; only memory_limit_bytes
 * corrects a value. Declaring the copy operations suppresses the moves, so std::move copies too
 * and m_record is never null.
 */
#include "tasks/LocatorSettings.h"

namespace VexaRuntimeQt {

struct Locator_settings_record
{
    bool preload_dictionaries = false;
    bool cache_relations = false;
    bool exclude_redundant_relations = true;
    int memory_limit = LocatorSettings::default_memory_limit;
};

LocatorSettings::LocatorSettings()
    : m_record(std::make_unique<Locator_settings_record>())
{ }

LocatorSettings::LocatorSettings(const LocatorSettings& other)
    : m_record(std::make_unique<Locator_settings_record>(*other.m_record))
{ }

LocatorSettings& LocatorSettings::operator=(const LocatorSettings& other)
{
    // The new record is built before the old one is released, so a failed allocation leaves the
    // old settings in place.
    if (this != &other)
        m_record = std::make_unique<Locator_settings_record>(*other.m_record);
    return *this;
}

LocatorSettings::~LocatorSettings() = default;

bool LocatorSettings::preloadDictionaries() const { return m_record->preload_dictionaries; }
void LocatorSettings::setPreloadDictionaries(bool preload) { m_record->preload_dictionaries = preload; }
bool LocatorSettings::cacheRelations() const { return m_record->cache_relations; }
void LocatorSettings::setCacheRelations(bool cache) { m_record->cache_relations = cache; }
bool LocatorSettings::excludeRedundantRelations() const { return m_record->exclude_redundant_relations; }
void LocatorSettings::setExcludeRedundantRelations(bool exclude) { m_record->exclude_redundant_relations = exclude; }
int LocatorSettings::memoryLimit() const { return m_record->memory_limit; }
void LocatorSettings::setMemoryLimit(int megabytes) { m_record->memory_limit = megabytes; }

long long LocatorSettings::memory_limit_bytes() const
{
    // Widened before the product: 2048 MB is 2147483648 bytes, one more than a 32-bit int holds. A
    // stored -5 counts as 200 and gives 209715200.
    const long long megabytes = m_record->memory_limit > 0 ? m_record->memory_limit : default_memory_limit;
    return megabytes * 1048576LL;
}

} // namespace VexaRuntimeQt
