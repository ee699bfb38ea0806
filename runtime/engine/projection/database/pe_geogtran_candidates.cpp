/*
 * Turns the geographic transformation records of the open databases into ready candidates, and
 * works out and keeps the paths between pairs of system names. A request takes the lock and calls
 * routes, which brings the cache into step with the open databases through refresh and asks
 * fitting for the records that suit the two names. classify moves an unread record to named,
 * unusable or built, and build turns a named one into a candidate or marks it unusable. Kept paths
 * point at candidates the records own, so clear drops both together.
 */
#include "projection/database/pe_geogtran_candidates.h"

#include "projection/core/pe_text_compare.h"
#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_object_from_record.h"
#include "projection/lists/pe_lists.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"
#include "projection/objects/pe_geogtran_copy.h"
#include "projection/objects/pe_method.h"

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Definition text, when there is some, is used instead of the codes in the body. A definition of
// blanks alone is neither parsed nor replaced by the codes and gives null, as a failed parse or
// build does. The caller owns the result.
pe_geogtran* build_transformation(const pe_factory_record* record)
{
    const char* text = record->definition;
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    pe_geogtran* transformation = nullptr;
    if (*text != '\0')
        transformation = pe_geogtran_from_string_errext(text, nullptr);
    else if (record->definition[0] == '\0')
        transformation = reinterpret_cast<pe_geogtran*>(pe_object_from_record(record, PE_TYPE_GEOGTRAN, nullptr));
    if (transformation == nullptr)
        return nullptr;
    // Code, database, status and authority come from the record whichever way the object was
    // built, replacing what the text or the codes gave.
    transformation->code = record->code;
    transformation->database_id = static_cast<std::int16_t>(record->database_id);
    transformation->status = static_cast<std::int16_t>(record->status);
    pe_str_copy_n(transformation->authority_name, record->authority_name, PE_NAME_LEN);
    pe_str_copy_n(transformation->authority_version, record->authority_version, PE_VERSION_LEN);
    return transformation;
}

// True also when the parameters cannot be judged: a method code of 0 or less, or one the method
// list has no entry for, passes unchecked.
bool method_accepts(const pe_geogtran* transformation)
{
    const pe_method* method = pe_geogtran_method(transformation);
    const int code = pe_method_code(method);
    if (code <= 0 || pe_methlist_entry_by_code(code) == nullptr)
        return true;
    return pe_method_valid(pe_geogtran_parameters(transformation), transformation->name, code, nullptr) != 0;
}

// The extent and accuracy of a transformation: the databases' metadata for
// its code, else its own.
void area_of_use(pe_geogtran_candidate& candidate)
{
    const pe_metadata* own = pe_geogtran_metadata(candidate.transformation);
    // Database metadata supplies extent and accuracy together and ends the search, so the two
    // sources are not mixed. With neither source the candidate keeps has_extent false and accuracy
    // 999.
    if (candidate.code > 0) {
        const int key[2] = { PE_TYPE_GEOGTRAN, candidate.code };
        auto record = std::make_unique<pe_factory_record>();
        if (pe_database_find_record(0, nullptr, PE_TYPE_METADATA, PE_RECORD_OBJECT, key, PE_KEY_KIND_CODE, record.get())
            == 0) {
            std::memcpy(candidate.extent, record->body.extent, sizeof candidate.extent);
            candidate.has_extent = true;
            candidate.accuracy = record->body.accuracy;
            return;
        }
    }
    if (own != nullptr) {
        const double box[PE_EXTENT_SIZE] = { own->llon, own->slat, own->rlon, own->nlat, own->primem, own->factor };
        std::memcpy(candidate.extent, box, sizeof box);
        candidate.has_extent = true;
        candidate.accuracy = own->accuracy;
    }
}

// Names are compared exactly here, not by their loose keys. With one step an empty given name asks
// for nothing: "A" with "" fits records from or to A, and two empty names fit every record. With
// two steps touching one end is enough, since another record may supply the other: for A to C,
// both A to B and B to C fit, but B to D does not.
bool names_fit(const char* from, const char* to, const char* first, const char* second, int steps)
{
    const auto touches = [&](const char* name) {
        return name[0] != '\0' && (std::strcmp(name, from) == 0 || std::strcmp(name, to) == 0);
    };
    if (steps == 1)
        return (first[0] == '\0' || touches(first)) && (second[0] == '\0' || touches(second));
    return touches(first) || touches(second);
}

void free_candidate(pe_geogtran_candidate* candidate)
{
    if (candidate == nullptr)
        return;
    pe_geogtran_free(candidate->transformation);
    delete candidate;
}

} // namespace

// The records hold their candidates as plain pointers, so destroying the vectors alone would leak
// them.
pe_geogtran_candidates::~pe_geogtran_candidates()
{
    clear();
}

pe_geogtran_candidates& pe_geogtran_candidates::shared()
{
    static pe_geogtran_candidates cache;
    return cache;
}

// The mutex is not recursive: a thread that still holds the returned lock must not ask for it
// again. routes does not lock by itself, so the caller has to hold this first.
std::unique_lock<std::mutex> pe_geogtran_candidates::lock()
{
    return std::unique_lock<std::mutex>(mutex_);
}

const pe_geogtran_routes& pe_geogtran_candidates::routes(const char* first, const char* second)
{
    const bool writable = !refresh();
    // An edit that leaves the record count as it was would go unnoticed by refresh. Emptying the
    // cache makes the second refresh see a mismatch and set up unread records, so this request
    // reads everything afresh.
    if (writable) {
        clear();
        refresh();
    }
    // The 0 byte keeps apart pairs that would otherwise join alike, such as "AB" with "C" and "A"
    // with "BC".
    std::string key = first;
    key.push_back('\0');
    key += second;
    const auto kept = routes_.find(key);
    if (kept != routes_.end())
        return kept->second;
    const unsigned long before = changes_;
    const int steps = first[0] != '\0' && second[0] != '\0' ? 2 : 1;
    pe_geogtran_routes found = pe_geogtran_routes_between(fitting(first, second, steps), first, second);
    if (changes_ != before)
        routes_.clear();
    // With no writable database, a pair whose request judges or builds records lands in unkept_;
    // asked again it changes nothing and is stored in routes_, and a third request finds it there
    // by key.
    if (changes_ != before || writable) {
        unkept_ = std::move(found);
        return unkept_;
    }
    // A bound on what many different pairs of names can hold.
    if (routes_.size() >= 64)
        routes_.clear();
    return routes_.emplace(std::move(key), std::move(found)).first->second;
}

std::vector<const pe_geogtran_candidate*> pe_geogtran_candidates::fitting(
    const char* first, const char* second, int steps)
{
    std::vector<const pe_geogtran_candidate*> found;
    for (Database& database : databases_) {
        for (int index = 0; index < database.count; ++index) {
            Record& record = database.records[static_cast<std::size_t>(index)];
            // The state is read again after each step because classify may already have built the
            // record, or found it unusable, and build may fail. An unusable record is then passed
            // over without another read until the cache starts again.
            if (record.state == Record::State::unread)
                classify(database.id, index, record);
            if (record.state == Record::State::unusable || !names_fit(record.from, record.to, first, second, steps))
                continue;
            if (record.state == Record::State::named)
                build(database.id, index, record);
            if (record.state == Record::State::built)
                found.push_back(record.candidate);
        }
    }
    return found;
}

bool pe_geogtran_candidates::refresh()
{
    const int open = pe_database_ids(nullptr, 0);
    std::vector<int> ids(static_cast<std::size_t>(std::max(open, 1)));
    pe_database_ids(ids.data(), open);
    std::vector<Database> now;
    bool writable = false;
    for (int i = 0; i < open; ++i) {
        const int id = ids[static_cast<std::size_t>(i)];
        const pe_database* db = pe_database_by_id(id);
        if (db == nullptr)
            continue;
        writable = writable || (db->options & PE_DB_WRITABLE) != 0;
        // A negative count becomes 0, since it later sizes the record vector and would turn into a
        // huge number when cast to size_t.
        now.push_back({ id, db->ops, std::max(pe_database_count_geogtran(id), 0), {} });
    }
    // Databases are compared by position, so the same ones in another order also start the cache
    // again. The sizes are tested first because equal does not check the end of the second range.
    const bool same = now.size() == databases_.size()
        && std::equal(now.begin(), now.end(), databases_.begin(),
            [](const Database& a, const Database& b) { return a.id == b.id && a.ops == b.ops && a.count == b.count; });
    if (!same) {
        // The old candidates must be freed before databases_ is overwritten, as nothing else
        // points to them for release.
        clear();
        for (Database& database : now)
            database.records.resize(static_cast<std::size_t>(database.count));
        databases_ = std::move(now);
    }
    return !writable;
}

void pe_geogtran_candidates::clear()
{
    for (Database& database : databases_)
        for (Record& record : database.records)
            free_candidate(record.candidate);
    databases_.clear();
    geogcs_names_.clear();
    routes_.clear();
}

// Judges a record by what it says: its status, and the names of the
// systems its codes give (a record written as text is built to know them).
void pe_geogtran_candidates::classify(int id, int index, Record& record)
{
    ++changes_;
    // Set first, so that each early return below leaves the record judged and later requests do
    // not read it again.
    record.state = Record::State::unusable;
    auto row = std::make_unique<pe_factory_record>();
    if (pe_database_read_geogtran(id, index, row.get()) != 0
        || (row->status & (PE_STATUS_DEAD | PE_STATUS_CODECHANGE)) != 0)
        return;
    if (row->definition[0] != '\0') {
        build(id, index, record);
        return;
    }
    // Both references stay good although the second call may insert a name: an unordered_map does
    // not move its elements when it grows.
    const std::string& from = geogcs_name(row->body.codes[0]);
    const std::string& to = geogcs_name(row->body.codes[1]);
    if (from.empty() || to.empty())
        return;
    pe_str_copy_n(record.from, from.c_str(), PE_NAME_LEN);
    pe_str_copy_n(record.to, to.c_str(), PE_NAME_LEN);
    record.state = Record::State::named;
}

// Reads the row again, because a record keeps just its state and names between the two stages.
// Until the state becomes built the candidate belongs to this method, and each failure after its
// creation frees it.
void pe_geogtran_candidates::build(int id, int index, Record& record)
{
    ++changes_;
    record.state = Record::State::unusable;
    auto row = std::make_unique<pe_factory_record>();
    if (pe_database_read_geogtran(id, index, row.get()) != 0)
        return;
    auto* candidate = new pe_geogtran_candidate;
    candidate->transformation = build_transformation(row.get());
    if (candidate->transformation == nullptr || !method_accepts(candidate->transformation)) {
        free_candidate(candidate);
        return;
    }
    const pe_geogcs* from = pe_geogtran_geogcs1(candidate->transformation);
    const pe_geogcs* to = pe_geogtran_geogcs2(candidate->transformation);
    pe_str_copy_n(candidate->from, from != nullptr ? from->name : "", PE_NAME_LEN);
    pe_str_copy_n(candidate->to, to != nullptr ? to->name : "", PE_NAME_LEN);
    candidate->from_key = pe_name_loose_key(candidate->from);
    candidate->to_key = pe_name_loose_key(candidate->to);
    // The names of the systems really built replace those judged from the codes. For a record
    // written as text they are its first names, which fitting tests as soon as classify returns.
    pe_str_copy_n(record.from, candidate->from, PE_NAME_LEN);
    pe_str_copy_n(record.to, candidate->to, PE_NAME_LEN);
    // The code has to be set before area_of_use, which looks up the metadata by it.
    candidate->code = row->code;
    area_of_use(*candidate);
    // Copied from a clone, the kept transformation equals that clone and
    // lies in one block, which the lists' copies then read straight through.
    // Without memory for it the record is unusable, like one that could not
    // be built.
    pe_geogtran* clone = pe_geogtran_clone(candidate->transformation);
    pe_geogtran* kept = pe_geogtran_copy(clone);
    pe_geogtran_free(clone);
    pe_geogtran_free(candidate->transformation);
    // The freed transformation is replaced before the null test, so free_candidate cannot free it
    // a second time.
    candidate->transformation = kept;
    if (kept == nullptr) {
        free_candidate(candidate);
        return;
    }
    record.candidate = candidate;
    record.state = Record::State::built;
}

// The name of the geographic system a code builds ("" when the factory has
// none it may build), as the transformation's own system would carry it.
const std::string& pe_geogtran_candidates::geogcs_name(int code)
{
    // Failed lookups are kept too, as empty names, so a code that many records share is searched
    // for once until the cache is cleared.
    const auto known = geogcs_names_.find(code);
    if (known != geogcs_names_.end())
        return known->second;
    auto row = std::make_unique<pe_factory_record>();
    std::string name;
    if (pe_factory_find_by_code(PE_TYPE_GEOGCS, code, row.get()) != 0 && (row->status & PE_STATUS_DONOTUSE) == 0)
        name = row->name;
    return geogcs_names_.emplace(code, std::move(name)).first->second;
}
