#include "geocoding/parser/Parser.h"

#include "../configuration/configuration_fixture.h"
#include "data/street_data_fixture.h"
#include "geocoding/common/Candidate.h"
#include "geocoding/common/Database_record.h"
#include "geocoding/common/Variant.h"
#include "support/Street_data_generator.h"
#include "support/street_reference_table.h"

#include <gtest/gtest.h>

namespace Vexa_runtimecore::Geocoding::Testing {
namespace Parser_geocode_test {

class Street_geocode : public ::testing::Test
{
protected:
    static constexpr std::uint32_t record_count = 300;

    static void SetUpTestSuite()
    {
        data_ = new std::shared_ptr<Data_manager_impl>(
            geocoding_test::open_street_locator(write_street_locator(record_count, 8, "geocode.lox")));
        records_ = new std::vector<Street_record>(Street_data_generator(8).generate(record_count));
    }
    static void TearDownTestSuite()
    {
        delete data_;
        delete records_;
    }

    void SetUp() override
    {
        parser_ = std::make_unique<Parser>(
            std::shared_ptr<Orbique_configuration>(load_configuration(street_locator_configuration())), *data_);
    }

    std::vector<std::shared_ptr<Candidate>> geocode(const std::u16string& address, bool best_only = false)
    {
        std::vector<std::shared_ptr<Candidate>> found;
        parser_->geocode({ { "SingleLine", address } }, best_only, false, nullptr, found);
        return found;
    }

    static std::u16string stored_form(const Street_record& record, const std::u16string& number)
    {
        std::u16string address = number + u" ";
        if (!record.prefix.empty())
            address += record.prefix + u" ";
        address += record.name;
        if (!record.type.empty())
            address += u" " + record.type;
        return address + u", " + record.city + u" " + record.postal_code;
    }

    static std::shared_ptr<Data_manager_impl>* data_;
    static std::vector<Street_record>* records_;
    std::unique_ptr<Parser> parser_;
};

std::shared_ptr<Data_manager_impl>* Street_geocode::data_ = nullptr;
std::vector<Street_record>* Street_geocode::records_ = nullptr;

TEST_F(Street_geocode, a_stored_address_finds_its_record_first)
{
    std::size_t first = 0, tried = 0;
    for (std::size_t i = 0; i < records_->size(); i += 7) {
        const Street_record& record = (*records_)[i];
        // The grammar's house number is digits only.
        if (record.left_from.empty() || record.left_from.find_first_not_of(u"0123456789") != std::u16string::npos)
            continue;
        ++tried;
        const std::u16string address = stored_form(record, record.left_from);
        const auto found = geocode(address);
        if (found.empty() || !found.front()->get_record() || found.front()->get_record()->get_record_id() != std::int32_t(i)) {
            ADD_FAILURE() << Variant(address).to_utf8() << ": " << found.size() << " candidates";
            continue;
        }
        ++first;
        EXPECT_LE(found.size(), 200u);
        for (std::size_t k = 1; k < found.size(); ++k)
            EXPECT_GE(found[k - 1]->get_score(), found[k]->get_score());
    }
    EXPECT_GT(tried, 0u);
    EXPECT_EQ(first, tried);
}

} // namespace Parser_geocode_test
} // namespace Vexa_runtimecore::Geocoding::Testing
