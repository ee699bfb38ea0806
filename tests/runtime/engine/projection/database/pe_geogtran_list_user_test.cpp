// The transformations for an area among the user's own objects: three
// geographic systems and the transformations between them in an
// object-edit folder opened at start-up (once per process, so every case
// shares it). Its read operation is wrapped to mark two records dead and
// code-changed, statuses the folder cannot write itself.

#include "projection/database/pe_database.h"
#include "projection/database/pe_factory.h"
#include "projection/database/pe_geogtran_list.h"
#include "projection/objects/pe_geogcs.h"
#include "projection/objects/pe_geogtran.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr double degree = 0.017453292519943295;
constexpr int dead_code = 208102;
constexpr int changed_code = 208103;

pe_database_ops marked_ops;
int (*folder_read)(const pe_database*, int, int, int, pe_factory_record*) = nullptr;

int marked_read(const pe_database* db, int kind, int record_kind, int index, pe_factory_record* record)
{
    const int result = folder_read(db, kind, record_kind, index, record);
    if (result == 0 && kind == PE_TYPE_GEOGTRAN && record->code == dead_code)
        record->status = PE_STATUS_DEAD;
    if (result == 0 && kind == PE_TYPE_GEOGTRAN && record->code == changed_code)
        record->status = PE_STATUS_CODECHANGE;
    return result;
}

class User_folder : public ::testing::Environment
{
public:
    void SetUp() override
    {
        const char* base = std::getenv("TMPDIR");
        std::string folder = std::string(base != nullptr ? base : "/tmp") + "/gtlist.XXXXXX";
        ASSERT_NE(::mkdtemp(&folder[0]), nullptr);
        std::ofstream(folder + "/gcs.txt") << "GEOGCS, 204101, \"GCS_Test_A\", 6326, 8901, 9122\n"
                                              "GEOGCS, 204102, \"GCS_Test_B\", 6326, 8901, 9122\n"
                                              "GEOGCS, 204103, \"GCS_Test_C\", 6326, 8901, 9122\n";
        const std::string shifts = ", 9603, 100040, 1, 100041, 2, 100042, 3\n";
        std::ofstream(folder + "/gtf.txt") << "GEOGTRAN, 208101, \"A_To_B\", 204101, 204102" << shifts
                                           << "GEOGTRAN, 208102, \"A_To_B_Dead\", 204101, 204102" << shifts
                                           << "GEOGTRAN, 208103, \"A_To_B_Changed\", 204101, 204102" << shifts
                                           << "GEOGTRAN, 208104, \"A_To_C\", 204101, 204103" << shifts
                                           << "GEOGTRAN, 208105, \"C_To_B_Near\", 204103, 204102" << shifts
                                           << "GEOGTRAN, 208106, \"B_To_C_Far\", 204102, 204103" << shifts;
        // A_To_C and C_To_B_Near overlap; B_To_C_Far lies apart from A_To_C.
        std::ofstream(folder + "/mda.txt")
            << "METADATA, 208104, geogtran, \"A_To_C\", 0, 0, 10, 10, 0, 0.0174532925199433, 1, 0\n"
               "METADATA, 208105, geogtran, \"C_To_B_Near\", 5, 5, 15, 15, 0, 0.0174532925199433, 1, 0\n"
               "METADATA, 208106, geogtran, \"B_To_C_Far\", 100, 0, 110, 10, 0, 0.0174532925199433, 1, 0\n";
        ::setenv("PEOBJEDITHOME", folder.c_str(), 1);
        pe_database_init();
        const int open = pe_database_ids(nullptr, 0);
        std::vector<int> ids(static_cast<std::size_t>(open));
        pe_database_ids(ids.data(), open);
        for (const int id : ids) {
            pe_database* db = pe_database_by_id(id);
            if (db == nullptr || std::strcmp(db->name, "objedit") != 0)
                continue;
            marked_ops = *db->ops;
            folder_read = db->ops->read;
            marked_ops.read = marked_read;
            db->ops = &marked_ops;
        }
        ASSERT_NE(folder_read, nullptr);
    }
};

const auto* const user_folder = ::testing::AddGlobalTestEnvironment(new User_folder);

struct Gcs_deleter
{
    void operator()(pe_geogcs* gcs) const { pe_geogcs_free(gcs); }
};
using Gcs = std::unique_ptr<pe_geogcs, Gcs_deleter>;

// Each path as the codes of its steps, a reversed step negative.
std::vector<std::vector<int>> paths_of(const pe_object* cs1, const pe_object* cs2, const double* area)
{
    int count = 0;
    pe_geogtran_path* list = pe_geogtran_list_for_area(cs1, cs2, area, &count);
    std::vector<std::vector<int>> paths;
    for (int i = 0; i < count; ++i) {
        std::vector<int> steps;
        for (int s = 0; s < list[i].steps; ++s) {
            const int code = pe_geogtran_code(list[i].step[s].transformation);
            steps.push_back(list[i].step[s].direction == 1 ? -code : code);
        }
        paths.push_back(steps);
    }
    pe_geogtran_list_free(list);
    return paths;
}

const pe_object* as_object(const Gcs& gcs)
{
    return reinterpret_cast<const pe_object*>(gcs.get());
}

} // namespace

TEST(Geogtran_list_user, leaves_out_dead_and_code_changed_transformations)
{
    Gcs a(pe_factory_geogcs(204101));
    Gcs b(pe_factory_geogcs(204102));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    std::set<int> one_step;
    for (const std::vector<int>& path : paths_of(as_object(a), as_object(b), nullptr))
        if (path.size() == 1)
            one_step.insert(path[0]);
    EXPECT_EQ(one_step, (std::set<int> { 208101 }));
    // Reversed, the same transformation serves from B to A.
    std::set<int> reversed;
    for (const std::vector<int>& path : paths_of(as_object(b), as_object(a), nullptr))
        if (path.size() == 1)
            reversed.insert(path[0]);
    EXPECT_EQ(reversed, (std::set<int> { -208101 }));
}

// A to B through C: A_To_C then C_To_B_Near (their extents overlap), never
// A_To_C then B_To_C_Far reversed (its extent lies apart). Without areas
// the ranking falls to accuracy: 1 + 1 before the one step's unknown 999.
TEST(Geogtran_list_user, makes_two_step_paths_only_where_the_extents_overlap)
{
    Gcs a(pe_factory_geogcs(204101));
    Gcs b(pe_factory_geogcs(204102));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const std::vector<std::vector<int>> paths = paths_of(as_object(a), as_object(b), nullptr);
    const std::vector<std::vector<int>> expected = { { 208104, 208105 }, { 208101 } };
    EXPECT_EQ(paths, expected);
}

// The candidates are kept between requests; what depends on the area is
// worked out anew each time.
TEST(Geogtran_list_user, each_area_is_judged_anew)
{
    Gcs a(pe_factory_geogcs(204101));
    Gcs b(pe_factory_geogcs(204102));
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    const double shared[6] = { 6, 6, 9, 9, 0, degree };
    const double first_only[6] = { 1, 1, 4, 4, 0, degree };
    for (int round = 0; round < 2; ++round) {
        int count = 0;
        pe_geogtran_path* list = pe_geogtran_list_for_area(as_object(a), as_object(b), shared, &count);
        ASSERT_EQ(count, 2) << round;
        // No area information (code 1) ranks as 10, before a path inside (4).
        EXPECT_EQ(list[0].steps, 1);
        EXPECT_EQ(list[0].overlap, 1);
        EXPECT_EQ(list[1].steps, 2);
        EXPECT_EQ(list[1].overlap, 4);
        EXPECT_EQ(pe_geogtran_code(list[1].step[1].transformation), 208105);
        pe_geogtran_list_free(list);
        const std::vector<std::vector<int>> apart = paths_of(as_object(a), as_object(b), first_only);
        EXPECT_EQ(apart, (std::vector<std::vector<int>> { { 208101 } })) << round;
    }
}
