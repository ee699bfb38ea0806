#include "geometry/spatial_reference/coord_sys_cache.h"

#include "geometry/errors/Bad_allocation.h"
#include "geometry/errors/geometry_errors.h"
#include "geometry/spatial_reference/PE_coord_sys_value.h"
#include "geometry/spatial_reference/PE_vertical_coord_sys_value.h"
#include "geometry/spatial_reference/coordinate_system_text.h"
#include "geometry/spatial_reference/pe_coordsys_code.h"
#include "geometry/spatial_reference/pe_initialization.h"
#include "geometry/spatial_reference/pe_object_helpers.h"
#include "projection/database/pe_factory.h"
#include "projection/objects/pe_coordsys.h"
#include "projection/objects/pe_object_ops.h"
#include "projection/objects/pe_object_reader.h"
#include "projection/objects/pe_vertcs.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

namespace Vexa_runtimecore::Geometry {

namespace {

template <typename Value>
struct Maps
{
    std::unordered_map<int, std::weak_ptr<Value>> by_id;
    std::unordered_map<std::string, std::weak_ptr<Value>> by_text;
};

// Values die on any thread up to process exit: the maps are never destroyed.
Maps<PE_coord_sys_value>& horizontal_maps()
{
    static Maps<PE_coord_sys_value>& maps = *new Maps<PE_coord_sys_value>;
    return maps;
}

Maps<PE_vertical_coord_sys_value>& vertical_maps()
{
    static Maps<PE_vertical_coord_sys_value>& maps = *new Maps<PE_vertical_coord_sys_value>;
    return maps;
}

// Bumped under the exclusive lock whenever an id entry changes, so that what
// a thread remembers of its recent hits is trusted only while the id map
// still says the same.
std::atomic<std::uint64_t>& id_map_generation()
{
    static std::atomic<std::uint64_t> generation { 1 };
    return generation;
}

void id_map_changed()
{
    id_map_generation().fetch_add(1, std::memory_order_release);
}

// Every thread's last hits by id. A warm creation then touches no shared lock
// word: only the value's own count, which every holder shares anyway. Weak,
// like the maps, so a value still dies with its last holder.
struct Recent_hit
{
    int wkid = -1;
    std::uint64_t generation = 0;
    std::weak_ptr<PE_coord_sys_value> value;
};

constexpr std::size_t recent_hit_slots = 4;

Recent_hit& recent_hit_slot(int wkid)
{
    thread_local std::array<Recent_hit, recent_hit_slots> slots;
    return slots[static_cast<unsigned>(wkid) % recent_hit_slots];
}

template <typename Value>
void erase_expired(Maps<Value>& maps)
{
    for (auto it = maps.by_text.begin(); it != maps.by_text.end();)
        it = it->second.expired() ? maps.by_text.erase(it) : std::next(it);
    for (auto it = maps.by_id.begin(); it != maps.by_id.end();)
        it = it->second.expired() ? maps.by_id.erase(it) : std::next(it);
}

// Under the exclusive cache lock, after every insertion.
void purge_expired_coord_sys_values()
{
    std::uint32_t vertical = expired_vertical_coord_sys_values();
    if (vertical > 10 && vertical > vertical_maps().by_text.size() / 2) {
        erase_expired(vertical_maps());
        take_expired_vertical_coord_sys_values();
    }
    std::uint32_t horizontal = expired_coord_sys_values();
    if (horizontal > 10 && horizontal > horizontal_maps().by_text.size() / 2) {
        erase_expired(horizontal_maps());
        id_map_changed();
        take_expired_coord_sys_values();
    }
}

// A hit reads under the shared lock; an expired entry is erased under the
// exclusive one, unless another thread has filled it again meanwhile.
template <typename Value>
std::shared_ptr<Value> cached_by_id(Maps<Value>& maps, int wkid)
{
    {
        std::shared_lock<std::shared_mutex> lock(spatial_reference_cache_mutex());
        auto found = maps.by_id.find(wkid);
        if (found == maps.by_id.end())
            return nullptr;
        if (std::shared_ptr<Value> value = found->second.lock())
            return value;
    }
    std::lock_guard<std::shared_mutex> lock(spatial_reference_cache_mutex());
    auto found = maps.by_id.find(wkid);
    if (found == maps.by_id.end())
        return nullptr;
    std::shared_ptr<Value> value = found->second.lock();
    if (value == nullptr) {
        maps.by_id.erase(found);
        id_map_changed();
    }
    return value;
}

template <typename Value>
std::shared_ptr<Value> cached_by_text(Maps<Value>& maps, const std::string& key)
{
    std::shared_lock<std::shared_mutex> lock(spatial_reference_cache_mutex());
    auto found = maps.by_text.find(key);
    return found != maps.by_text.end() ? found->second.lock() : nullptr;
}

// An alias code resolved to a system of another code enters the id map too.
template <typename Value>
void remember_alias(Maps<Value>& maps, int wkid, const std::shared_ptr<Value>& value)
{
    std::lock_guard<std::shared_mutex> lock(spatial_reference_cache_mutex());
    maps.by_id[wkid] = value;
    id_map_changed();
}

// The value cached for a system's text, or a new one holding a clone of the
// system, entered under its text and (with a code) under its code. A text
// entry whose value died is refilled in place, after the dead value's count
// is taken back (forget_expired).
template <typename Value, typename Object>
std::shared_ptr<Value> cached_or_added(Maps<Value>& maps, const std::string& key, int code, const Object* object,
    Object* (*clone)(const Object*), void (*forget_expired)())
{
    ensure_pe_initialized();
    if (std::shared_ptr<Value> value = cached_by_text(maps, key))
        return value;
    std::lock_guard<std::shared_mutex> lock(spatial_reference_cache_mutex());
    auto [entry, inserted] = maps.by_text.try_emplace(key);
    if (!inserted) {
        if (std::shared_ptr<Value> value = entry->second.lock())
            return value;
        forget_expired();
    }
    Object* copy = clone(object);
    if (copy == nullptr) {
        maps.by_text.erase(entry);
        throw Bad_allocation();
    }
    auto value = std::make_shared<Value>(copy);
    entry->second = value;
    if (code > 0) {
        maps.by_id[code] = value;
        id_map_changed();
    }
    purge_expired_coord_sys_values();
    return value;
}

// A geographic or projected system read from well-known text or the engine's
// XML form; null for anything else.
pe_object* coordsys_from_string(const char* text)
{
    pe_object* object = pe_object_from_string_errext(text, nullptr);
    if (object != nullptr && !pe_object_is(object, PE_TYPE_COORDSYS)) {
        pe_object_free(object);
        object = nullptr;
    }
    return object;
}

struct Coordsys_holder
{
    pe_object* object;
    ~Coordsys_holder() { release_coordsys(object); }
};

struct Vertcs_holder
{
    pe_vertcs* object;
    ~Vertcs_holder() { release_vertcs(object); }
};

} // namespace

std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(const pe_object* coordsys)
{
    int code = 0;
    if (pe_object_is(coordsys, PE_TYPE_COORDSYS) && coordsys->code >= 1) {
        code = coordsys->code;
    } else {
        code = pe_object_get_code(coordsys);
        if (code > 0) {
            Coordsys_holder canonical { pe_factory_create_coordsys(code) };
            if (canonical.object == nullptr)
                throw_invalid_argument("!peCoordSysReal");
            return get_coord_sys_value(canonical.object);
        }
    }
    return cached_or_added(horizontal_maps(), coordinate_system_cache_key(coordsys), code, coordsys,
        pe_coordsys_clone, forget_expired_coord_sys_value);
}

std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(int wkid)
{
    if (wkid < 1)
        throw_invalid_argument("wkid <= 0");
    ensure_pe_initialized();
    if (std::shared_ptr<PE_coord_sys_value> value = cached_by_id(horizontal_maps(), wkid))
        return value;
    Coordsys_holder object { pe_factory_create_coordsys(wkid) };
    if (object.object == nullptr)
        throw_invalid_argument("unknown wkid");
    std::shared_ptr<PE_coord_sys_value> value = get_coord_sys_value(object.object);
    if (value->get_wkid() != wkid)
        remember_alias(horizontal_maps(), wkid, value);
    return value;
}

std::shared_ptr<PE_coord_sys_value> find_coord_sys_value(int wkid)
{
    Recent_hit& recent = recent_hit_slot(wkid);
    std::uint64_t generation = id_map_generation().load(std::memory_order_acquire);
    if (recent.wkid == wkid && recent.generation == generation) {
        if (std::shared_ptr<PE_coord_sys_value> value = recent.value.lock())
            return value;
    }
    Maps<PE_coord_sys_value>& maps = horizontal_maps();
    std::shared_lock<std::shared_mutex> lock(spatial_reference_cache_mutex());
    auto found = maps.by_id.find(wkid);
    if (found == maps.by_id.end())
        return nullptr;
    std::shared_ptr<PE_coord_sys_value> value = found->second.lock();
    if (value != nullptr) {
        // Read under the lock: no change of the map can fall between the two.
        recent = { wkid, id_map_generation().load(std::memory_order_relaxed), value };
    }
    return value;
}

std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(const std::string& text)
{
    if (text.empty())
        throw_invalid_argument("wkt.size() == 0");
    Coordsys_holder object { coordsys_from_string(text.c_str()) };
    if (object.object == nullptr)
        throw_invalid_argument("unknown wkt");
    return get_coord_sys_value(object.object);
}

std::shared_ptr<PE_coord_sys_value> get_coord_sys_value(const char* text)
{
    if (text == nullptr)
        throw_invalid_argument("wkt == nullptr");
    return get_coord_sys_value(std::string(text));
}

std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(const pe_vertcs* vertcs)
{
    int code = 0;
    if (pe_object_is(vertcs, PE_TYPE_VERTCS)) {
        if (vertcs->code >= 1) {
            code = vertcs->code;
        } else {
            code = pe_object_get_code(vertcs);
            if (code > 0) {
                Vertcs_holder canonical { pe_factory_create_vertcs(code) };
                if (canonical.object == nullptr)
                    throw_invalid_argument("!peCoordSysReal");
                return get_vertical_coord_sys_value(canonical.object);
            }
        }
    }
    return cached_or_added(vertical_maps(), vertical_coordinate_system_cache_key(vertcs), code, vertcs,
        pe_vertcs_clone, forget_expired_vertical_coord_sys_value);
}

std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(int vcs_wkid)
{
    if (vcs_wkid < 1)
        throw_invalid_argument("vcsWkid <= 0");
    ensure_pe_initialized();
    if (std::shared_ptr<PE_vertical_coord_sys_value> value = cached_by_id(vertical_maps(), vcs_wkid))
        return value;
    Vertcs_holder object { pe_factory_create_vertcs(vcs_wkid) };
    if (object.object == nullptr)
        throw_invalid_argument("unknown vcsWkid");
    std::shared_ptr<PE_vertical_coord_sys_value> value = get_vertical_coord_sys_value(object.object);
    if (value->get_vcs_wkid() != vcs_wkid)
        remember_alias(vertical_maps(), vcs_wkid, value);
    return value;
}

std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(const std::string& text)
{
    if (text.empty())
        throw_invalid_argument("wkt.size() == 0");
    Vertcs_holder object { pe_vertcs_from_string_errext(text.c_str(), nullptr) };
    if (object.object == nullptr)
        return nullptr;
    return get_vertical_coord_sys_value(object.object);
}

std::shared_ptr<PE_vertical_coord_sys_value> get_vertical_coord_sys_value(const char* text)
{
    if (text == nullptr)
        throw_invalid_argument("wkt == nullptr");
    return get_vertical_coord_sys_value(std::string(text));
}

std::size_t coord_sys_cache_text_entries()
{
    std::shared_lock<std::shared_mutex> lock(spatial_reference_cache_mutex());
    return horizontal_maps().by_text.size();
}

std::size_t coord_sys_cache_id_entries()
{
    std::shared_lock<std::shared_mutex> lock(spatial_reference_cache_mutex());
    return horizontal_maps().by_id.size();
}

} // namespace Vexa_runtimecore::Geometry
