// The name GoogleTest shows for a row of a table of cases: the row's `name`,
// with each character a test name cannot hold (anything but an ASCII letter
// or digit) replaced by '_'. Rows whose names differ only there collide, and
// GoogleTest refuses the table at start.
#pragma once

#include <gtest/gtest.h>

#include <string>

inline std::string TestNameOf(const std::string& text)
{
    std::string name = text;
    for (char& ch : name) {
        const auto c = static_cast<unsigned char>(ch);
        const bool letterOrDigit = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (!letterOrDigit)
            ch = '_';
    }
    return name;
}

// The last argument of INSTANTIATE_TEST_SUITE_P for a table whose rows have a `name`.
inline constexpr auto RowName = [](const auto& row) { return TestNameOf(row.param.name); };
