/*
 * Exercises the helpers that throw the engine's exceptions and checks what a handler sees for
 * each. One table drives the geometry kinds and another the common kinds; a row pairs a thrower
 * with the code and text the caught exception must answer. Handlers catch by reference to a base
 * class, so the tests cover the class hierarchy as well as the values. The last test changes the
 * break-on-throw setting, which outlives a single call, and puts it back.
 */
#include "common/errors/Common_exceptions.h"
#include "geometry/errors/Bad_allocation.h"
#include "geometry/errors/Geometry_exception.h"
#include "geometry/errors/geometry_errors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <stdexcept>
#include <string>

namespace geometry_errors_test {

using namespace Vexa_runtimecore;
using namespace Vexa_runtimecore::Geometry;

struct Geometry_kind
{
    void (*thrower)();
    int code;
    // Compared with what() and also used as the trace text, so a failed expectation names its row.
    const char* text;
};

const Geometry_kind geometry_kinds[] = {
    { throw_corrupted_geometry, 2001, "Geometry is corrupted and can not be used." },
    { throw_empty_geometry, 2002, "Geometry is empty" },
    { throw_buffer_is_too_small, 2004, "Input buffer does not have enough space to copy results to." },
    { throw_invalid_shapetype, 2005, "Shape buffer can not be used with this geometry type." },
    { throw_non_simple_geometry, 2007, "Method requires simple geometry. Call Operator_simplify." },
    { throw_notation_conversion, 2009, "Notation conversion exception." },
};

TEST(Geometry_exceptions, each_kind_is_caught_as_the_family_and_as_the_engine_base)
{
    for (const auto& kind : geometry_kinds) {
        SCOPED_TRACE(kind.text);
        try {
            kind.thrower();
        } catch (const Geometry_exception& e) {
            EXPECT_EQ(e.code(), kind.code);
            EXPECT_STREQ(e.what(), kind.text);
            EXPECT_EQ(e.facility(), Common::facility_geometry);
            // These throwers take no message, so the exception's fixed text is all it says.
            EXPECT_TRUE(e.message().empty());
        }
        // Thrown again because the first handler has used up the exception; this round reaches the
        // same kind through the engine-wide base.
        try {
            kind.thrower();
        } catch (const Common::Exception& e) {
            EXPECT_EQ(e.code(), kind.code);
            EXPECT_STREQ(e.what(), kind.text);
        }
    }
}

TEST(Geometry_exceptions, copies_keep_the_kind_and_a_sliced_copy_answers_the_family_text)
{
    for (const auto& kind : geometry_kinds) {
        SCOPED_TRACE(kind.text);
        try {
            kind.thrower();
        } catch (const Geometry_exception& e) {
            // Copying through the base reference keeps the base part only. For the empty geometry
            // the code stays 2002, but what() turns from "Geometry is empty" into the family's
            // text.
            const Geometry_exception sliced(e); // what catching by value makes
            EXPECT_EQ(sliced.code(), kind.code);
            EXPECT_EQ(sliced.facility(), 7);
            EXPECT_STREQ(sliced.what(), "Geometry exception");
        }
    }
    // A copy made as the full type is not sliced, so it keeps its own text.
    const Empty_geometry_exception original;
    const Empty_geometry_exception copy(original);
    EXPECT_EQ(copy.code(), 2002);
    EXPECT_EQ(copy.facility(), 7);
    EXPECT_STREQ(copy.what(), "Geometry is empty");
}

struct Common_kind
{
    // Takes plain functions and lambdas alike; the lambdas supply the message to throwers that
    // accept one.
    std::function<void()> thrower;
    int code;
    const char* text;
    // Empty for the throwers called without a message.
    std::string message;
};

TEST(Geometry_throwers, common_kinds_carry_their_codes_the_geometry_facility_and_the_message)
{
    const Common_kind kinds[] = {
        { throw_invalid_call, 16, "Can not call this method in this context", "" },
        { [] { throw_internal_error("boom"); }, 19, "Internal error exception", "boom" },
        { [] { throw_invalid_argument("null argument"); }, 3, "Invalid argument", "null argument" },
        { throw_not_implemented, 4, "Not implemented", "" },
        { [] { throw_out_of_range("invalid range in checked_transform"); }, 5, "Out of range",
            "invalid range in checked_transform" },
        { [] { throw_io_error("Error parsing gtdefaults.json."); }, 17, "IO error exception",
            "Error parsing gtdefaults.json." },
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.text);
        try {
            kind.thrower();
            // Reached only if the thrower returns; without it such a row would pass unnoticed.
            ADD_FAILURE() << "no throw";
        } catch (const Geometry_exception&) {
            // This handler has to stand before the one for Common::Exception. Geometry kinds are
            // caught by that base too, so in the other order a wrongly chosen kind would never get
            // here.
            ADD_FAILURE() << "a common kind is no geometry kind";
        } catch (const Common::Exception& e) {
            EXPECT_EQ(e.code(), kind.code);
            EXPECT_STREQ(e.what(), kind.text);
            EXPECT_EQ(e.facility(), 7);
            EXPECT_EQ(e.message(), kind.message);
        }
    }
    // The message may be left out; here only the type thrown counts.
    EXPECT_THROW(throw_invalid_argument(), Common::Invalid_argument_exception);
    EXPECT_THROW(throw_out_of_range(), Common::Out_of_range_exception);
}

TEST(Geometry_throwers, logic_error_stays_outside_the_engine_family)
{
    try {
        throw_logic_error("calling add_geometry after finish");
        ADD_FAILURE() << "no throw";
    } catch (const Common::Exception&) {
        // Tested first, so a logic error that also belonged to the engine family would land here
        // and fail.
        ADD_FAILURE() << "caught as an engine exception";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "calling add_geometry after finish");
    }
}

TEST(Geometry_throwers, exhausted_memory_is_a_bad_alloc_saying_bad_allocation)
{
    try {
        throw_bad_allocation();
        ADD_FAILURE() << "no throw";
    } catch (const std::bad_alloc& e) {
        // Caught through the standard base, so a handler written for std::bad_alloc works without
        // knowing the engine's types.
        EXPECT_STREQ(e.what(), "bad allocation");
    }
}

TEST(Geometry_throwers, break_on_throw_is_off_by_default_and_throws_normally_without_a_tracer)
{
    // Holds only while nothing run earlier in the process has left the setting on.
    EXPECT_FALSE(break_on_throw());
    set_break_on_throw(true);
    EXPECT_TRUE(break_on_throw());
    // No debugger is attached to the test: no SIGTRAP, the usual exception.
    EXPECT_THROW(throw_empty_geometry(), Empty_geometry_exception);
    // Restored so that later tests in the same process throw with the default again.
    set_break_on_throw(false);
    EXPECT_FALSE(break_on_throw());
}

} // namespace geometry_errors_test
