#pragma once
// A temporary folder of the running test, unique to this process, so that test
// runs of several builds on one machine never share files.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

inline std::filesystem::path UniqueTestDir(std::string_view prefix) {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name(prefix);
    name += "_";
    name += info ? info->name() : "suite";
    name += "_" + std::to_string(::getpid());
    return std::filesystem::temp_directory_path() / name;
}
