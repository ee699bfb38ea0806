/*
 * Handles geographic transformations, which own two geographic systems, a method and a set of
 * parameters, and hold the coefficient block that the method's set-up fills. Readers and clones
 * collect the parts in Geogtran_parts and pass them to pe_geogtran_new_errext, which takes them
 * over only if it succeeds. Set-up, clean-up and the availability check are functions found
 * through the method, so the method must outlive the block. Freeing has a quick path for a
 * transformation that fills one memory block alone, and a part-by-part path for the others.
 */
#include "projection/objects/pe_geogtran.h"

#include "projection/core/pe_errors.h"
#include "projection/core/pe_object_header.h"
#include "projection/core/pe_text_copy.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_constructor_check.h"
#include "projection/objects/pe_geogtran_parts.h"
#include "projection/objects/pe_parameter_slots.h"
#include "projection/objects/pe_reader_compound.h"
#include "projection/objects/pe_reader_support.h"
#include "projection/objects/pe_record_extras.h"
#include "projection/objects/pe_text_writer.h"

namespace {

constexpr const char* geogtran_constructor = "pe_geogtran_new_errext";
constexpr const char* geogtran_reader = "pe_geogtran_from_tokens";

// The sub-objects a reader or clone collects, freed unless a transformation
// takes them.
struct Geogtran_parts
{
    // Filled in the order the text gives them: the first system read is the one the transformation
    // starts from.
    pe_geogcs* geogcs1 = nullptr;
    pe_geogcs* geogcs2 = nullptr;
    pe_method* method = nullptr;
    pe_parameter* parameters[PE_PARM_MAX] = {};

    int take(pe_reader_outcome& outcome, const pe_token_list* tokens, const char* dialect, const char* keyword,
        int index, int* after)
    {
        pe_err* err = outcome.err;
        if (pe_name_compare_loose(keyword, "geogcs", -1) == 0) {
            // The first GEOGCS goes to geogcs1 and the second to geogcs2. A third finds both taken
            // and fails with 406, the code also passed for each slot.
            if (geogcs2 != nullptr)
                return outcome.fail(406);
            pe_geogcs*& slot = geogcs1 == nullptr ? geogcs1 : geogcs2;
            return outcome.take_once(
                slot, 406, [&] { return pe_geogcs_from_tokens(tokens, dialect, index, after, err); });
        }
        if (pe_name_compare_loose(keyword, "method", -1) == 0)
            return outcome.take_once(method, 410, [&] { return pe_method_from_tokens(tokens, index, after, err); });
        if (pe_name_compare_loose(keyword, "parameter", -1) == 0)
            return outcome.take_parameter(tokens, dialect, index, after, PE_TYPE_GEOGTRAN, parameters);
        return 0;
    }

    bool complete(pe_reader_outcome& outcome) const
    {
        // Parameters are not listed, because which ones are needed depends on the method. The
        // constructor has pe_method_valid judge them.
        return outcome.complete({ { geogcs1, 434 }, { geogcs2, 435 }, { method, 439 } });
    }

    pe_geogtran* make(const char* name, pe_err* err) const
    {
        return pe_geogtran_new_errext(name, geogcs1, geogcs2, method, parameters, err);
    }

    void release()
    {
        pe_geogcs_free(geogcs1);
        pe_geogcs_free(geogcs2);
        pe_method_free(method);
        pe_parameter_slots_free(parameters);
        // Cleared so that the collector no longer points at freed systems or a freed method.
        geogcs1 = geogcs2 = nullptr;
        method = nullptr;
    }
};

bool is_geogtran(const pe_geogtran* geogtran)
{
    return pe_object_is(geogtran, PE_TYPE_GEOGTRAN);
}

} // namespace

pe_geogtran* pe_geogtran_new_errext(const char* name, pe_geogcs* geogcs1, pe_geogcs* geogcs2, pe_method* method,
    pe_parameter* const* parameters, pe_err* err)
{
    const pe_constructor_check check(geogtran_constructor, name, err);
    // This must come before the parameter check, which reads the method's code.
    if (!check.kinds(
            { { geogcs1, PE_TYPE_GEOGCS, 332 }, { geogcs2, PE_TYPE_GEOGCS, 333 }, { method, PE_TYPE_METHOD, 335 } }))
        return nullptr;
    if (parameters == nullptr)
        return check.refuse(330);
    // This check gets the error record itself, so a plain null is enough here.
    if (pe_method_valid(parameters, check.name, method->code, err) == 0)
        return nullptr;
    auto* geogtran = pe_record_new<pe_geogtran>(PE_TYPE_GEOGTRAN, check.name, geogtran_constructor, err);
    if (geogtran == nullptr)
        return nullptr;
    geogtran->geogcs1 = geogcs1;
    geogtran->geogcs2 = geogcs2;
    geogtran->method = method;
    // The record takes the parameters the slots point to. The array that held the pointers remains
    // the caller's.
    pe_parameter_slots_take(geogtran->parameters, parameters);
    return geogtran;
}

pe_geogtran* pe_geogtran_from_string_errext(const char* text, pe_err* err)
{
    return pe_reader_from_string<pe_geogtran>(
        text, PE_TYPE_GEOGTRAN, pe_geogtran_from_wkt_errext, "pe_geogtran_from_string_errext", err);
}

pe_geogtran* pe_geogtran_from_wkt_errext(const char* text, pe_err* err)
{
    return pe_reader_from_wkt<pe_geogtran>(
        text, { "geogtran" }, pe_geogtran_from_tokens, "pe_geogtran_from_wkt_errext", err);
}

pe_geogtran* pe_geogtran_from_tokens(const pe_token_list* tokens, int start, int* next, pe_err* err)
{
    // Read without a dialect, as are its parts.
    return pe_reader_compound<pe_geogtran, Geogtran_parts>(
        tokens, nullptr, start, next, "geogtran", PE_TYPE_GEOGTRAN, geogtran_reader, err);
}

pe_geogtran* pe_geogtran_clone(const pe_geogtran* geogtran)
{
    if (!is_geogtran(geogtran))
        return nullptr;
    Geogtran_parts parts;
    parts.geogcs1 = pe_geogcs_clone(geogtran->geogcs1);
    parts.geogcs2 = pe_geogcs_clone(geogtran->geogcs2);
    parts.method = pe_method_clone(geogtran->method);
    pe_geogtran* copy = nullptr;
    // Built only when the parameters were cloned. Otherwise copy stays null, and the callback
    // below frees whatever was collected.
    if (pe_parameter_slots_clone(geogtran->parameters, parts.parameters))
        copy = parts.make(geogtran->name, nullptr);
    return pe_clone_finish(copy, geogtran, [&] { parts.release(); });
}

namespace {

// The records of a transformation whose parts fill its block alone (a
// copy's, unchanged) and are each of the kind their free accepts.
class Block_records
{
public:
    explicit Block_records(pe_geogtran* geogtran)
        : block_(pe_record_block_of(geogtran))
    {
        // The transformation is entered first, so there is at least one record and release can
        // start from records_[0].
        records_[count_++] = geogtran;
    }

    // Walks the parts, gathering each as a record, and then compares the number found with the
    // number in the block. If the block holds 30 records and the walk finds 28, something else
    // lives there too, and the block must not be given up as a whole. Nothing is freed or changed
    // by asking.
    bool whole(pe_geogtran* geogtran)
    {
        if (block_ == nullptr)
            return false;
        pe_geogtran_parts_walk(geogtran, *this);
        return whole_ && count_ == pe_record_block_records(block_);
    }

    template <class Part>
    bool operator()(Part*& slot, int kind)
    {
        // A full array counts as failure, so nothing is written past its end. The kind is tested
        // before the part's block is looked up. One failure sticks: whole_ stays false and later
        // parts are refused at once.
        if (!whole_ || count_ == capacity || !pe_object_is(slot, kind) || pe_record_block_of(slot) != block_) {
            whole_ = false;
            return false;
        }
        records_[count_++] = slot;
        return true;
    }

    // Clears every magic, so stale pointers fail every check, and gives
    // the block its records at once.
    void release()
    {
        // This has to precede the release below, after which the records may no longer be touched.
        for (int i = 0; i < count_; ++i)
            records_[i]->magic = 0;
        pe_record_memory_release_many(records_[0], count_);
    }

private:
    // More than a transformation with every part and extra holds.
    static constexpr int capacity = 128;
    // Null when the transformation belongs to no block, in which case whole says no straight away.
    const pe_record_block* block_;
    pe_object* records_[capacity];
    int count_ = 0;
    bool whole_ = true;
};

} // namespace

void pe_geogtran_free(pe_geogtran* geogtran)
{
    if (!is_geogtran(geogtran))
        return;
    Block_records block(geogtran);
    // A negative answer has freed nothing, so the part-by-part path below still finds the
    // transformation intact.
    if (block.whole(geogtran)) {
        // The method's clean-up must run while the method is still valid, because block.release
        // clears its magic too.
        pe_geogtran_release(geogtran);
        // The records are given back as plain memory, so the destructor of this member is called
        // by hand on both paths.
        geogtran->setup.~pe_coef_setup();
        block.release();
        return;
    }
    // A copied transformation's parts share a block or two.
    const pe_record_release_batch batch;
    // Comes before pe_method_free, since the clean-up function is found through the method. The
    // batch above lasts until the function returns and so spans all the frees that follow.
    pe_geogtran_release(geogtran);
    pe_extras_free(geogtran);
    pe_geogcs_free(geogtran->geogcs1);
    pe_geogcs_free(geogtran->geogcs2);
    pe_method_free(geogtran->method);
    pe_parameter_slots_free(geogtran->parameters);
    geogtran->setup.~pe_coef_setup();
    // Last, because every line above reads its pointers from this record.
    pe_record_release(geogtran);
}

int pe_geogtran_equal(const pe_geogtran* a, const pe_geogtran* b)
{
    // Each side is checked before its fields are read, so null or another kind of object gives 0.
    return is_geogtran(a) && is_geogtran(b) && pe_parameter_slots_equal(a->parameters, b->parameters)
            && pe_name_compare_loose(a->name, b->name, -1) == 0 && pe_geogcs_equal(a->geogcs1, b->geogcs1) == 1
            && pe_geogcs_equal(a->geogcs2, b->geogcs2) == 1 && pe_method_equal(a->method, b->method) == 1
        ? 1
        : 0;
}

int pe_geogtran_to_string(const pe_geogtran* geogtran, const char* dialect, int options, int size, char* out)
{
    return pe_writer_to_string(geogtran, dialect, options, size, out, pe_geogtran_to_wkt);
}

int pe_geogtran_to_wkt(const pe_geogtran* geogtran, const char* dialect, int options, int size, char* out)
{
    return pe_writer_record(geogtran, PE_TYPE_GEOGTRAN, "GEOGTRAN", dialect, options, size, out,
        [&](int nested, std::vector<std::string>& parts) {
            parts.push_back(pe_writer_nested(geogtran->geogcs1, dialect, nested));
            parts.push_back(pe_writer_nested(geogtran->geogcs2, dialect, nested));
            parts.push_back(pe_writer_nested(geogtran->method, dialect, nested));
            // Adds the parameters to the same list, so they come after the two systems and the
            // method.
            pe_parameter_slots_write(geogtran->parameters, dialect, nested, parts);
        });
}

int pe_geogtran_code(const pe_geogtran* geogtran)
{
    return is_geogtran(geogtran) ? geogtran->code : -1;
}

pe_method* pe_geogtran_method(const pe_geogtran* geogtran)
{
    return is_geogtran(geogtran) ? geogtran->method : nullptr;
}

pe_parameter* const* pe_geogtran_parameters(const pe_geogtran* geogtran)
{
    // Lends the record's own array, whose pointers stay valid only while the transformation does.
    return is_geogtran(geogtran) ? geogtran->parameters : nullptr;
}

pe_geogcs* pe_geogtran_geogcs1(const pe_geogtran* geogtran)
{
    return is_geogtran(geogtran) ? geogtran->geogcs1 : nullptr;
}

pe_geogcs* pe_geogtran_geogcs2(const pe_geogtran* geogtran)
{
    return is_geogtran(geogtran) ? geogtran->geogcs2 : nullptr;
}

pe_metadata* pe_geogtran_metadata(const pe_geogtran* geogtran)
{
    return is_geogtran(geogtran) ? geogtran->metadata : nullptr;
}

int pe_geogtran_setup(pe_geogtran* geogtran, int flag)
{
    if (!is_geogtran(geogtran))
        return 0;
    // Hooks are kept under a general function type and must be cast back to their real one before
    // the call.
    const auto setup = reinterpret_cast<pe_geogtran_setup_hook>(pe_method_setup_hook(geogtran->method));
    // The second argument says whether the method has a set-up at all. The callback calls it
    // without a check of its own, so it may run only when that argument is true.
    return pe_coef_setup_run(geogtran->setup, setup != nullptr, [&](pe_coef_block* block) {
        char dataset[PE_NAME_LEN] = "";
        // Slot 15, the last of the 16, names the grid dataset through the parameter's name, not
        // its value. The hook gets a local copy, or an empty string when the slot is unused.
        if (const pe_parameter* grid = geogtran->parameters[15])
            pe_str_copy_n(dataset, grid->name, PE_NAME_LEN);
        return setup(block, dataset, flag, nullptr);
    });
}

void pe_geogtran_release(pe_geogtran* geogtran)
{
    if (!is_geogtran(geogtran))
        return;
    // A method with its own set-up cleans up with its own function, else
    // with its list entry's.
    pe_opaque_hook cleanup = nullptr;
    if (const pe_method* method = geogtran->method; pe_object_is(method, PE_TYPE_METHOD)) {
        // Set-up and clean-up must come from the same source. If the method has its own set-up but
        // no clean-up, cleanup stays null and the list is not consulted.
        if (method->setup != nullptr)
            cleanup = method->cleanup;
        else if (const pe_method_def* entry = pe_methlist_entry_by_code(method->code))
            cleanup = reinterpret_cast<pe_opaque_hook>(entry->unload);
    }
    // Called even when no clean-up function was found, since the block has to be released either
    // way.
    pe_coef_setup_release(geogtran->setup, reinterpret_cast<pe_coef_cleanup_hook>(cleanup));
}

int pe_geogtran_available(const pe_geogtran* geogtran)
{
    if (!is_geogtran(geogtran))
        return 0;
    // The check is given the parameters and not the coefficient block, so it can be asked before
    // pe_geogtran_setup has run.
    const auto available = reinterpret_cast<pe_geogtran_available_hook>(pe_method_available_hook(geogtran->method));
    return available != nullptr ? available(geogtran->parameters) : 1;
}
