/*
 * Holds the table of parameter definitions and answers lookups in it by code or by name. A row
 * ties a code and a name to a default value and to the slot that the parameter takes among a
 * method's sixteen values. The slot and default lookups go through the two entry lookups, so the
 * rules for unknown codes and for dataset names are kept in one place. The closing row with code 0
 * ends the scans, which makes it essential to the table. Nothing here is modified after start-up.
 */
#include "projection/lists/pe_lists.h"

#include "projection/core/pe_text_compare.h"

#include <cctype>
#include <string>

namespace {

constexpr const char* parmlist_vexa = "VEXA";
constexpr const char* parmlist_vexa_version = "10.2.1";

// Must equal the code of the "Dataset_" row below; otherwise named grids would resolve to another
// parameter or to null.
constexpr int dataset_code = 100047;

// "dataset_" in any case, "-" counting as "_".
bool begins_with_dataset(const char* name)
{
    // The array also holds a terminating zero, so the loop counts to 8 and leaves it out of the
    // comparison.
    constexpr char prefix[] = "dataset_";
    for (int i = 0; i < 8; ++i) {
        // The cast to unsigned char is required because std::tolower is undefined for negative
        // values other than EOF, which a signed char yields for non-ASCII bytes.
        char c = static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
        if (c == '-')
            c = '_';
        // A shorter string stops here at its terminator, which equals none of the eight
        // characters, so nothing beyond it is read. "DATASET-abc" passes: the letters are lowered
        // and "-" has become "_".
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

// Slots run from 0 to 15 and are shared between parameters of different methods: slot 3 is
// Standard_Parallel_1, Latitude_Of_1st_Point or X_Axis_Rotation. Two parameters with the same slot
// cannot be used together in one method. The flags of Dataset_, 0x80080, combine the 0x80 of the
// axis translations with the 0x80000 of Vertical_Offset. New rows belong before the closing row,
// as the scans stop there.
const pe_parameter_def pe_parmlist[] = {
    { 100001, parmlist_vexa, parmlist_vexa_version, "False_Easting", 0.0, 0, 0x2 },
    { 100002, parmlist_vexa, parmlist_vexa_version, "False_Northing", 0.0, 1, 0x2 },
    { 100003, parmlist_vexa, parmlist_vexa_version, "Scale_Factor", 1.0, 5, 0x2 },
    { 100004, parmlist_vexa, parmlist_vexa_version, "Azimuth", 45.0, 7, 0x2 },
    { 100005, parmlist_vexa, parmlist_vexa_version, "Height", 0.0, 15, 0x2 },
    { 100006, parmlist_vexa, parmlist_vexa_version, "Vertical_Shift", 0.0, 0, 0x8 },
    { 100007, parmlist_vexa, parmlist_vexa_version, "Direction", 1.0, 1, 0x8 },
    { 100010, parmlist_vexa, parmlist_vexa_version, "Central_Meridian", 0.0, 2, 0x2 },
    { 100011, parmlist_vexa, parmlist_vexa_version, "Longitude_Of_Origin", 0.0, 2, 0x2 },
    { 100012, parmlist_vexa, parmlist_vexa_version, "Longitude_Of_Center", -75.0, 10, 0x2 },
    { 100013, parmlist_vexa, parmlist_vexa_version, "Longitude_Of_1st_Point", 0.0, 8, 0x2 },
    { 100014, parmlist_vexa, parmlist_vexa_version, "Longitude_Of_2nd_Point", 60.0, 9, 0x2 },
    { 100020, parmlist_vexa, parmlist_vexa_version, "Central_Parallel", 0.0, 6, 0x2 },
    { 100021, parmlist_vexa, parmlist_vexa_version, "Latitude_Of_Origin", 0.0, 6, 0x2 },
    { 100022, parmlist_vexa, parmlist_vexa_version, "Latitude_Of_Center", 40.0, 11, 0x2 },
    { 100023, parmlist_vexa, parmlist_vexa_version, "Latitude_Of_1st_Point", 0.0, 3, 0x2 },
    { 100024, parmlist_vexa, parmlist_vexa_version, "Latitude_Of_2nd_Point", 60.0, 4, 0x2 },
    { 100025, parmlist_vexa, parmlist_vexa_version, "Standard_Parallel_1", 60.0, 3, 0x2 },
    { 100026, parmlist_vexa, parmlist_vexa_version, "Standard_Parallel_2", 60.0, 4, 0x2 },
    { 100027, parmlist_vexa, parmlist_vexa_version, "Pseudo_Standard_Parallel_1", 60.0, 3, 0x2 },
    { 100035, parmlist_vexa, parmlist_vexa_version, "Auxiliary_Sphere_Type", 0.0, 12, 0x2 },
    { 100036, parmlist_vexa, parmlist_vexa_version, "Option", 0.0, 15, 0x2 },
    { 100037, parmlist_vexa, parmlist_vexa_version, "X_Scale", 1.0, 12, 0x2 },
    { 100038, parmlist_vexa, parmlist_vexa_version, "Y_Scale", 1.0, 13, 0x2 },
    { 100039, parmlist_vexa, parmlist_vexa_version, "XY_Plane_Rotation", 0.0, 14, 0x2 },
    { 100040, parmlist_vexa, parmlist_vexa_version, "X_Axis_Translation", 0.0, 0, 0x80 },
    { 100041, parmlist_vexa, parmlist_vexa_version, "Y_Axis_Translation", 0.0, 1, 0x80 },
    { 100042, parmlist_vexa, parmlist_vexa_version, "Z_Axis_Translation", 0.0, 2, 0x80 },
    { 100043, parmlist_vexa, parmlist_vexa_version, "X_Axis_Rotation", 0.0, 3, 0x80 },
    { 100044, parmlist_vexa, parmlist_vexa_version, "Y_Axis_Rotation", 0.0, 4, 0x80 },
    { 100045, parmlist_vexa, parmlist_vexa_version, "Z_Axis_Rotation", 0.0, 5, 0x80 },
    { 100046, parmlist_vexa, parmlist_vexa_version, "Scale_Difference", 0.0, 6, 0x80 },
    { 100047, parmlist_vexa, parmlist_vexa_version, "Dataset_", 0.0, 15, 0x80080 },
    { 100048, parmlist_vexa, parmlist_vexa_version, "X_Coordinate_of_Rotation_Origin", 0.0, 7, 0x80 },
    { 100049, parmlist_vexa, parmlist_vexa_version, "Y_Coordinate_of_Rotation_Origin", 0.0, 8, 0x80 },
    { 100050, parmlist_vexa, parmlist_vexa_version, "Z_Coordinate_of_Rotation_Origin", 0.0, 9, 0x80 },
    { 100051, parmlist_vexa, parmlist_vexa_version, "Longitude_Offset", 0.0, 10, 0x80 },
    { 100052, parmlist_vexa, parmlist_vexa_version, "Latitude_Offset", 0.0, 11, 0x80 },
    { 100060, parmlist_vexa, parmlist_vexa_version, "Vertical_Offset", 0.0, 0, 0x80000 },
    { 100061, parmlist_vexa, parmlist_vexa_version, "Latitude_Of_Evaluation", 0.0, 6, 0x80000 },
    { 100062, parmlist_vexa, parmlist_vexa_version, "Longitude_Of_Evaluation", 0.0, 2, 0x80000 },
    { 100063, parmlist_vexa, parmlist_vexa_version, "Inclination_North", 0.0, 13, 0x80000 },
    { 100064, parmlist_vexa, parmlist_vexa_version, "Inclination_East", 0.0, 14, 0x80000 },
    { 100065, parmlist_vexa, parmlist_vexa_version, "Interpolation_Type", 0.0, 12, 0x80000 },
    { 0, nullptr, nullptr, nullptr, 0.0, -1, 0 },
};

// Returns a pointer into the constant table, so the caller must not free it.
const pe_parameter_def* pe_parmlist_entry_by_code(int code)
{
    if (code == 0)
        return nullptr;
    for (const pe_parameter_def* entry = pe_parmlist; entry->code != 0; ++entry)
        if (entry->code == code)
            return entry;
    return nullptr;
}

const pe_parameter_def* pe_parmlist_entry_by_name(const char* name)
{
    if (name == nullptr)
        return nullptr;
    // Exact table names are tried before the dataset prefix. Plain "Dataset_" is therefore found
    // here, and the prefix rule below can insist on more than eight characters.
    for (const pe_parameter_def* entry = pe_parmlist; entry->code != 0; ++entry)
        if (pe_name_compare_loose(entry->name, name, -1) == 0)
            return entry;
    // A grid dataset is named "Dataset_" followed by the grid's name.
    if (std::char_traits<char>::length(name) > 8 && begins_with_dataset(name))
        return pe_parmlist_entry_by_code(dataset_code);
    return nullptr;
}

// -1 means not found and must be tested before use as an index, since 0 is a real slot.
int pe_parmlist_slot_by_code(int code)
{
    const pe_parameter_def* entry = pe_parmlist_entry_by_code(code);
    return entry != nullptr ? entry->slot : -1;
}

// "Dataset_abc" matches no row by name, falls back to the row with code 100047 and so gives slot
// 15.
int pe_parmlist_slot_by_name(const char* name)
{
    const pe_parameter_def* entry = pe_parmlist_entry_by_name(name);
    return entry != nullptr ? entry->slot : -1;
}

// An unknown code gives 0.0, which is also the default of many rows. A caller that must tell them
// apart has to look up the entry: 100004 gives 45.0, while 100001 and an unlisted code both give
// 0.0.
double pe_parmlist_default_by_code(int code)
{
    const pe_parameter_def* entry = pe_parmlist_entry_by_code(code);
    return entry != nullptr ? entry->default_value : 0.0;
}

// Counts afresh at each call and leaves out the closing row, so valid indexes run from 0 to the
// result minus 1.
int pe_parmlist_count()
{
    int count = 0;
    while (pe_parmlist[count].code != 0)
        ++count;
    return count;
}
