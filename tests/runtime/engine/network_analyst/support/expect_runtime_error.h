#pragma once

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

// call must throw a std::runtime_error with exactly that text.
template <typename Call>
void expect_runtime_error(const std::string& text, Call call)
{
    try {
        call();
        ADD_FAILURE() << "no failure, expected " << text;
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()), text);
    }
}
