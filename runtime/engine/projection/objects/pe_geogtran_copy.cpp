#include "projection/objects/pe_geogtran_copy.h"

#include "projection/core/pe_object_header.h"
#include "projection/core/pe_record_memory.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geogtran_parts.h"
#include "projection/objects/pe_record_extras.h"

#include <cstddef>
#include <new>
#include <type_traits>

namespace {

// The parts of one transformation are placed together, so that a copy
// costs one allocation for most transformations rather than one a part.
class Copier
{
public:
    // The record's fields, its owned pointers still the source's until
    // replaced. Every record kind but the transformation's (which holds a
    // lock) is plain data.
    template <class Record>
    Record* fields_of(const Record* source)
    {
        static_assert(std::is_trivially_copyable_v<Record>);
        return static_cast<Record*>(placer_.place_copy(source, sizeof(Record)));
    }

    pe_geogtran* empty_geogtran()
    {
        void* memory = placer_.place(sizeof(pe_geogtran));
        return memory != nullptr ? new (memory) pe_geogtran {} : nullptr;
    }

private:
    pe_record_placer placer_;
};

// Replaces the source's pointer in the slot with a copy of its part (null
// stays null); false when memory ran out, the slot then null, so the
// record owns every pointer it holds either way.
template <class Part>
bool own_copy(Copier& copier, Part*& slot, Part* (*copy)(Copier&, const Part*))
{
    if (slot == nullptr)
        return true;
    slot = copy(copier, slot);
    return slot != nullptr;
}

pe_authority* copy_authority(Copier& copier, const pe_authority* authority)
{
    return copier.fields_of(authority);
}

pe_dispname* copy_dispname(Copier& copier, const pe_dispname* dispname)
{
    return copier.fields_of(dispname);
}

// The metadata's authority is its only part (it has no display name).
pe_metadata* copy_metadata(Copier& copier, const pe_metadata* source)
{
    pe_metadata* copy = copier.fields_of(source);
    if (copy != nullptr && !own_copy(copier, copy->authority, copy_authority)) {
        pe_metadata_free(copy);
        return nullptr;
    }
    return copy;
}

// Every slot is replaced before the outcome is judged, so a record that
// failed frees only its own parts.
template <class Record>
bool own_extras(Copier& copier, Record* copy)
{
    bool whole = own_copy(copier, copy->authority, copy_authority);
    whole = own_copy(copier, copy->dispname, copy_dispname) && whole;
    if constexpr (pe_has_metadata<Record>::value)
        whole = own_copy(copier, copy->metadata, copy_metadata) && whole;
    return whole;
}

// The record with its extras and its own parts (own_parts replaces them
// all) copied; null when memory ran out, what was copied then freed.
template <class Record, class Parts>
Record* copy_record(Copier& copier, const Record* source, void (*release)(Record*), Parts own_parts)
{
    Record* copy = copier.fields_of(source);
    if (copy == nullptr)
        return nullptr;
    bool whole = own_extras(copier, copy);
    whole = own_parts(copy) && whole;
    if (!whole) {
        release(copy);
        return nullptr;
    }
    return copy;
}

// A kind whose only owned parts are its extras.
template <class Record, void (*release)(Record*)>
Record* copy_plain(Copier& copier, const Record* source)
{
    return copy_record(copier, source, release, [](Record*) { return true; });
}

pe_datum* copy_datum(Copier& copier, const pe_datum* source)
{
    return copy_record(copier, source, pe_datum_free,
        [&](pe_datum* copy) { return own_copy(copier, copy->spheroid, copy_plain<pe_spheroid, pe_spheroid_free>); });
}

pe_geogcs* copy_geogcs(Copier& copier, const pe_geogcs* source)
{
    return copy_record(copier, source, pe_geogcs_free, [&](pe_geogcs* copy) {
        bool whole = own_copy(copier, copy->datum, copy_datum);
        whole = own_copy(copier, copy->primem, copy_plain<pe_primem, pe_primem_free>) && whole;
        return own_copy(copier, copy->angunit, copy_plain<pe_unit, pe_unit_free>) && whole;
    });
}

// A transformation whose records fill one block alone (as the copier
// leaves most) is copied with the block at once: its bytes in one copy,
// then each pointer between its records moved by the distance between the
// blocks. The walk checks that every part lies in the source's block and
// that they are all its records; otherwise the duplicate is discarded.
class Block_mover
{
public:
    Block_mover(const pe_geogtran* source, pe_geogtran* copy)
        : block_(pe_record_block_of(source))
        , distance_(reinterpret_cast<char*>(copy) - reinterpret_cast<const char*>(source))
    { }

    bool whole(pe_geogtran* copy)
    {
        pe_geogtran_parts_walk(copy, *this);
        return whole_ && records_ == pe_record_block_records(block_);
    }

    // The slot still holds the source's part.
    template <class Part>
    bool operator()(Part*& slot, int)
    {
        if (!whole_ || pe_record_block_of(slot) != block_) {
            whole_ = false;
            return false;
        }
        slot = reinterpret_cast<Part*>(reinterpret_cast<char*>(slot) + distance_);
        ++records_;
        return true;
    }

private:
    const pe_record_block* block_;
    std::ptrdiff_t distance_;
    int records_ = 1;
    bool whole_ = true;
};

pe_geogtran* copy_block(const pe_geogtran* geogtran)
{
    if (pe_record_block_of(geogtran) == nullptr)
        return nullptr;
    void* memory = pe_record_block_duplicate(geogtran, &geogtran->setup, sizeof geogtran->setup);
    if (memory == nullptr)
        return nullptr;
    auto* copy = static_cast<pe_geogtran*>(memory);
    new (&copy->setup) pe_coef_setup {};
    if (!Block_mover(geogtran, copy).whole(copy)) {
        copy->setup.~pe_coef_setup();
        pe_record_block_discard(copy);
        return nullptr;
    }
    return copy;
}

} // namespace

pe_geogtran* pe_geogtran_copy(const pe_geogtran* geogtran)
{
    if (!pe_object_is(geogtran, PE_TYPE_GEOGTRAN))
        return nullptr;
    if (pe_geogtran* copy = copy_block(geogtran))
        return copy;
    Copier copier;
    // The coefficient set-up holds a lock and cannot be copied: the copy
    // keeps its own, not run.
    pe_geogtran* copy = copier.empty_geogtran();
    if (copy == nullptr)
        return nullptr;
    static_cast<pe_object&>(*copy) = *geogtran;
    copy->authority = geogtran->authority;
    copy->dispname = geogtran->dispname;
    copy->metadata = geogtran->metadata;
    copy->geogcs1 = geogtran->geogcs1;
    copy->geogcs2 = geogtran->geogcs2;
    copy->method = geogtran->method;
    bool whole = own_extras(copier, copy);
    whole = own_copy(copier, copy->geogcs1, copy_geogcs) && whole;
    whole = own_copy(copier, copy->geogcs2, copy_geogcs) && whole;
    whole = own_copy(copier, copy->method, copy_plain<pe_method, pe_method_free>) && whole;
    for (int slot = 0; slot < PE_PARM_MAX; ++slot) {
        copy->parameters[slot] = geogtran->parameters[slot];
        whole = own_copy(copier, copy->parameters[slot], copy_plain<pe_parameter, pe_parameter_free>) && whole;
    }
    if (!whole) {
        pe_geogtran_free(copy);
        return nullptr;
    }
    return copy;
}
