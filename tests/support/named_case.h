// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <concepts>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace hk::test {
// Unnamed, so that argument-dependent lookup finds PrintTo for the rows in each test file's own
// unnamed namespace.
namespace {

// Every row of a table of cases starts with its name, which names the test and is what a
// failure prints, so the names stay stable across builds.
template <class Case>
concept NamedCase = requires(const Case& row) {
    { row.name } -> std::convertible_to<const char*>;
};

template <NamedCase Case> void PrintTo(const Case& row, std::ostream* out) {
    *out << row.name;
}

struct CaseName {
    template <class Case> std::string operator()(const testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

} // namespace
} // namespace hk::test
