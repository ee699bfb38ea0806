#pragma once

#include <memory>

namespace VexaRuntimeQt {

struct Locator_settings_record;

// Options for opening a locator file: no dictionary preloading, no relation
// cache, redundant relations excluded and 200 MB of memory by default.
class LocatorSettings
{
public:
    LocatorSettings();
    LocatorSettings(const LocatorSettings& other);
    LocatorSettings& operator=(const LocatorSettings& other);
    ~LocatorSettings();

    bool preloadDictionaries() const;
    void setPreloadDictionaries(bool preload);
    bool cacheRelations() const;
    void setCacheRelations(bool cache);
    bool excludeRedundantRelations() const;
    void setExcludeRedundantRelations(bool exclude);
    // Megabytes.
    int memoryLimit() const;
    void setMemoryLimit(int megabytes);

    // The limit in bytes, in 64 bits; a limit of 0 or less gives the
    // default 200 MB.
    long long memory_limit_bytes() const;

    static constexpr int default_memory_limit = 200;

private:
    std::unique_ptr<Locator_settings_record> m_record;
};

} // namespace VexaRuntimeQt
