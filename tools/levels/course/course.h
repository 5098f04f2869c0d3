#pragma once

#include "levels/course/level.h"

#include <filesystem>

namespace Glimmerax::Levels {

constexpr std::string_view MainBundle = "LevelAppStore";
constexpr std::string_view PracticeBundle = "LevelPractice";

/// A level and its place in the course.
struct CourseEntry {
    std::string_view bundle;
    std::size_t chapter = 0;
    std::string id;
    /// As in "LevelAppStore/Chapter1/00".
    std::string name;
    /// Nothing when the level could not be read, and `fault` says why.
    std::optional<Level> level = {};
    std::string fault = {};
};

/// Both bundles, in playing order.
struct Course {
    std::vector<CourseEntry> entries;
    /// What is wrong with a file as a whole or between levels, each naming the place.
    std::vector<std::string> faults;
};

/// Reads and lints the level files. It goes on after a fault, so that an author sees all of them in one run.
Course ReadCourse(const std::filesystem::path& assets);

} // namespace Glimmerax::Levels
