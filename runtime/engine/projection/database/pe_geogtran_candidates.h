#pragma once

#include "projection/core/pe_object.h"
#include "projection/database/pe_extent.h"
#include "projection/database/pe_geogtran_routes.h"

#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

struct pe_geogtran;
struct pe_database_ops;

// A transformation the area lists choose from, with its code, the names of
// its two geographic systems, its area of use and its accuracy.
struct pe_geogtran_candidate
{
    // A clone of the transformation the record builds, so that an exact
    // copy of it (pe_geogtran_copy) is what a clone of the built one gives.
    pe_geogtran* transformation = nullptr;
    int code = 0;
    char from[PE_NAME_LEN] = "";
    char to[PE_NAME_LEN] = "";
    // The names in the form loosely equal names share.
    std::string from_key;
    std::string to_key;
    double extent[PE_EXTENT_SIZE] = {};
    bool has_extent = false;
    double accuracy = 999.0;
};

// The usable geographic transformations of the open databases. Building a
// transformation means building both its systems, so a record is first
// judged by the names of the systems its codes give, and only one whose
// names fit a request is built; what was built is kept for the next
// request, and so are the paths between a pair of names once no record
// changed while they were worked out. The cache starts again when the open
// databases or their counts change, and lives for one request only while a
// writable database is open (its records may change under it).
class pe_geogtran_candidates
{
public:
    pe_geogtran_candidates() = default;
    ~pe_geogtran_candidates();
    pe_geogtran_candidates(const pe_geogtran_candidates&) = delete;
    pe_geogtran_candidates& operator=(const pe_geogtran_candidates&) = delete;

    // The process's cache; what it gives is used under its lock.
    static pe_geogtran_candidates& shared();
    std::unique_lock<std::mutex> lock();

    // The paths between two geographic names ("" for none) over the
    // candidates that fit them (see fitting). Valid until the next call or
    // the lock is released.
    const pe_geogtran_routes& routes(const char* first, const char* second);

private:
    struct Record
    {
        enum class State : unsigned char { unread, unusable, named, built };
        State state = State::unread;
        char from[PE_NAME_LEN] = "";
        char to[PE_NAME_LEN] = "";
        pe_geogtran_candidate* candidate = nullptr;
    };
    struct Database
    {
        int id;
        const pe_database_ops* ops;
        int count;
        std::vector<Record> records;
    };

    // The candidates whose system names fit, in database and record order:
    // with one step allowed every given name (non-empty) must be one of the
    // two, with two steps at least one. Dead and code-changed records, and
    // transformations whose method refuses their parameters, are left out.
    std::vector<const pe_geogtran_candidate*> fitting(const char* first, const char* second, int steps);
    // Starts again unless the open databases are those the cache was made
    // from; false when one of them is writable.
    bool refresh();
    void clear();
    void classify(int id, int index, Record& record);
    void build(int id, int index, Record& record);
    const std::string& geogcs_name(int code);

    std::mutex mutex_;
    std::vector<Database> databases_;
    std::unordered_map<int, std::string> geogcs_names_;
    // Records judged or built so far: a change means paths kept from before
    // may have missed a record that fits them now.
    unsigned long changes_ = 0;
    // The paths by the pair of names joined by a 0 byte, and those of the
    // last request when they could not be kept.
    std::unordered_map<std::string, pe_geogtran_routes> routes_;
    pe_geogtran_routes unkept_;
};
