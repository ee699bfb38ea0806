// The transformations for an area while a writable object-edit folder is
// open: its records may change in place (the same count), so what a list
// finds among them is read afresh for every request.

#include "projection/core/pe_text_copy.h"
#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_geogtran_list.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Gcs_deleter
{
    // Systems made by the factory go back through the library's own free function.
    void operator()(pe_geogcs* gcs) const { pe_geogcs_free(gcs); }
};
using Gcs = std::unique_ptr<pe_geogcs, Gcs_deleter>;

// Each path as its steps' codes and first parameters.
std::vector<std::vector<std::pair<int, double>>> paths_of(const pe_geogcs* a, const pe_geogcs* b)
{
    // A count of 0 goes in, and the number of paths comes out.
    int count = 0;
    pe_geogtran_path* list = pe_geogtran_list_for_area(
        reinterpret_cast<const pe_object*>(a), reinterpret_cast<const pe_object*>(b), nullptr, &count);
    std::vector<std::vector<std::pair<int, double>>> paths;
    for (int i = 0; i < count; ++i) {
        std::vector<std::pair<int, double>> steps;
        for (int s = 0; s < list[i].steps; ++s) {
            const pe_geogtran* step = list[i].step[s].transformation;
            // A step without a first parameter is noted as 0.0. The direction is left out, so a
            // path and its reverse read alike.
            steps.emplace_back(step->code, step->parameters[0] != nullptr ? step->parameters[0]->value : 0.0);
        }
        paths.push_back(steps);
    }
    // The paths hold copies of the codes and values, so the list can go before they are returned.
    pe_geogtran_list_free(list);
    return paths;
}

} // namespace

TEST(Geogtran_list_writable, sees_records_replaced_added_and_removed)
{
    const char* base = std::getenv("TMPDIR");
    std::string folder = std::string(base != nullptr ? base : "/tmp") + "/gtwrite.XXXXXX";
    // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
    ASSERT_NE(::mkdtemp(&folder[0]), nullptr);
    // The files must be in place before the folder is opened below.
    std::ofstream(folder + "/gcs.txt") << "GEOGCS, 204201, \"GCS_Write_A\", 6326, 8901, 9122\n"
                                          "GEOGCS, 204202, \"GCS_Write_B\", 6326, 8901, 9122\n";
    std::ofstream(folder + "/gtf.txt")
        << "GEOGTRAN, 208301, \"A_To_B\", 204201, 204202, 9603, 100040, 1, 100041, 2, 100042, 3\n";
    // Starts from the configured databases alone: a folder an earlier run
    // opened in this process would add its own transformations.
    pe_database_close_all();
    pe_database_init();
    pe_database_request request {};
    pe_str_copy_n(request.name, "objedit", sizeof request.name);
    pe_str_copy_n(request.location, folder.c_str(), sizeof request.location);
    // Without this option the driver refuses the replace, add and remove calls further down.
    request.options = PE_DB_WRITABLE;
    request.object_kinds = PE_ALL_KINDS;
    request.status = PE_STATUS_USER;
    const int id = pe_database_open(&request);
    pe_database* db = pe_database_by_id(id);
    ASSERT_NE(db, nullptr);

    // Codes found only in the new folder, so getting them shows that the factory now searches it.
    Gcs a(pe_factory_geogcs(204201));
    Gcs b(pe_factory_geogcs(204202));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    using Paths = std::vector<std::vector<std::pair<int, double>>>;
    EXPECT_EQ(paths_of(a.get(), b.get()), (Paths { { { 208301, 1.0 } } }));
    // Asked again, now that the first request has left behind whatever it keeps.
    EXPECT_EQ(paths_of(a.get(), b.get()), (Paths { { { 208301, 1.0 } } }));

    // Replaced in place: the count stays as it was.
    auto record = std::make_unique<pe_factory_record>();
    int code = 208301;
    // Fills the whole record, so changing one value and handing it back replaces that value alone.
    ASSERT_EQ(db->ops->search(db, PE_TYPE_GEOGTRAN, PE_RECORD_OBJECT, &code, PE_KEY_CODE, record.get()), 0);
    record->body.parameters[0].value = 7.0;
    pe_err err {};
    ASSERT_EQ(db->ops->replace_record(db, PE_TYPE_GEOGTRAN, PE_RECORD_OBJECT, record.get(), &err), 0);
    EXPECT_EQ(paths_of(a.get(), b.get()), (Paths { { { 208301, 7.0 } } }));
    // The other direction must see the new value too, not something kept from before the
    // replacement.
    EXPECT_EQ(paths_of(b.get(), a.get()), (Paths { { { 208301, 7.0 } } }));

    // The same record under a new code and name, which makes it a second transformation between
    // the same two systems.
    record->code = 208302;
    pe_str_copy_n(record->name, "A_To_B_Second", PE_NAME_LEN);
    record->body.parameters[0].value = 5.0;
    ASSERT_EQ(db->ops->add_record(db, PE_TYPE_GEOGTRAN, PE_RECORD_OBJECT, record.get(), &err), 0);
    const Paths both = paths_of(a.get(), b.get());
    // Nothing here fixes the order of the two paths, so the new one is looked for anywhere in the
    // list.
    EXPECT_EQ(both.size(), 2U);
    EXPECT_NE(std::find(both.begin(), both.end(), std::vector<std::pair<int, double>> { { 208302, 5.0 } }), both.end());

    // The code variable still holds 208301, so the first record goes and the second, with its
    // value 5.0, is left.
    ASSERT_EQ(db->ops->remove_record(db, PE_TYPE_GEOGTRAN, PE_RECORD_OBJECT, &code, &err), 0);
    EXPECT_EQ(paths_of(a.get(), b.get()), (Paths { { { 208302, 5.0 } } }));
}
