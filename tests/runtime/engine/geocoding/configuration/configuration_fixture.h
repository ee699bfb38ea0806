#pragma once

#include "support/Locator_configuration_writer.h"

#include "geocoding/common/Plain_file.h"
#include "geocoding/configuration/Orbique_configuration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Vexa_runtimecore::Geocoding::Testing {

// The bytes written as a ".locb" file of the test's temporary folder and
// read back through a Plain_file.
inline std::unique_ptr<Orbique_configuration> load_configuration(
    const std::vector<std::uint8_t>& bytes, Property_set* overrides = nullptr)
{
    // One file per test, so tests run side by side never share one.
    const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
    const std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "configuration";
    const std::string path = Locator_configuration_writer::write_file(name + ".locb", bytes);
    auto file = Plain_file::open(path);
    return std::make_unique<Orbique_configuration>(*file, overrides);
}

inline std::unique_ptr<Orbique_configuration> load_configuration(
    const Configuration_description::Configuration& description, Property_set* overrides = nullptr)
{
    return load_configuration(Locator_configuration_writer::write(description), overrides);
}

// The configuration's symbol of that name; null when there is none.
inline Symbol* find_symbol(const Orbique_configuration& configuration, const std::string& name)
{
    for (const auto& symbol : configuration.symbols())
        if (symbol->name == name)
            return symbol.get();
    return nullptr;
}

// A configuration of one section given as bytes.
inline std::vector<std::uint8_t> with_section(std::uint8_t id, const std::vector<std::uint8_t>& bytes)
{
    return Locator_configuration_writer::assemble({ { id, bytes } });
}

} // namespace Vexa_runtimecore::Geocoding::Testing
