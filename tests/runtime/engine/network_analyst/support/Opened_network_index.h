#pragma once

#include "network_analyst/index/Network_index.h"

#include "network_analyst/Network_index_writer.h"

#include "common/errors/Exception.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

// A network written by the test writer into the test's temporary folder,
// opened, with one reader over it.
struct Opened_network_index
{
    std::string base;
    Tallyform_test::Written_index written;
    Vexa_runtimecore::Geodatabase::Network_index_schema schema;
    Vexa_runtimecore::Geodatabase::Network_index_sections sections;
    std::unique_ptr<Vexa_runtimecore::Geodatabase::Network_index> index;

    Opened_network_index(const Tallyform_test::Network_description& network, const std::string& name)
        : base((std::filesystem::temp_directory_path() / name).string())
        , written(Tallyform_test::write_network_index(network, base))
    {
        Vexa_runtimecore::Geodatabase::Network_index::open(base, schema, sections);
        index = std::make_unique<Vexa_runtimecore::Geodatabase::Network_index>(schema, sections);
    }
};

// call must fail with an engine failure of Kind, the code and message given
// and the geodatabase's facility.
template <typename Kind, typename Call>
void expect_network_failure(int code, const std::string& message, Call call)
{
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << code << " " << message;
    } catch (const Kind& caught) {
        EXPECT_EQ(caught.code(), code);
        EXPECT_EQ(caught.message(), message);
        EXPECT_EQ(caught.facility(), 6);
    }
}
