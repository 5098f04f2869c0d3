/*
 * Reads the chapters of both bundles into one Course, collecting what is wrong instead of stopping
 * at the first fault. The chapter list comes first, as it names the files and the star totals that
 * ReadChapter checks. LevelError is the one currency of failure: a bad level keeps its message in
 * its own entry, while anything wider climbs to Attempt and joins the course's faults. The lint
 * across levels runs last, and only on a course read without either kind.
 */
#include "levels/course/course.h"

#include "levels/course/json_fields.h"
#include "levels/course/progression_lint.h"

#include <fstream>

namespace Glimmerax::Levels {
namespace {

using nlohmann::json;

constexpr std::size_t ChapterCount = 5;
constexpr std::size_t StarsPerLevel = 3;
/// The creature grows a stage with each group of levels, and once more at the chapter's end.
constexpr char LastGroup = '6';

/// Saves know a level by its id, and the menu sorts by its first digit.
void CheckIds(const std::vector<std::string>& ids)
{
    // Starts one below '0', so the first id must be in group 0. Ids 01, 02, 11 pass; 01, 21 fail,
    // since '2' is neither '0' nor '1'.
    char group = '0' - 1;
    for (const std::string& id : ids) {
        Require(std::ranges::count(ids, id) == 1, "the id \"{}\" is used twice", id);
        Require(!id.empty() && id[0] >= '0' && (id[0] == group || id[0] == group + 1),
                "the id \"{}\" is out of order: groups run from 0 to {} without a gap", id, LastGroup);
        group = id[0];
    }
    // Also refuses a chapter without levels, where the group has never moved from its start.
    Require(group == LastGroup, "the last level must be in group {}", LastGroup);
}

class CourseReader {
public:
    explicit CourseReader(std::filesystem::path assets) : m_assets(std::move(assets)) {}

    // Callable on a temporary only, since it moves the course out of the reader.
    Course Read() &&
    {
        // Stays null when the list cannot be read; a null has size 0, so the loops below do
        // nothing.
        json chapters;
        Attempt(fmt::format("{}/ChapterBk", MainBundle),
                [&](const std::string& name) { chapters = ReadChapterList(name); });
        for (const std::string_view bundle : {MainBundle, PracticeBundle})
            for (std::size_t index = 0; index < chapters.size(); ++index)
                Attempt(fmt::format("{}/{}", bundle, Text(chapters[index]["file"])), [&](const std::string& name) {
                    ReadChapter(bundle, index, name, IntegerField(chapters[index], "nbMaxStars"));
                });

        // Levels that are missing or unreadable would set off false alarms here.
        if (m_course.faults.empty() &&
            std::ranges::all_of(m_course.entries, [](auto& entry) { return entry.level.has_value(); }))
            m_course.faults = LintProgression(m_course.entries);
        return std::move(m_course);
    }

private:
    void Attempt(const std::string& name, auto read)
    {
        try {
            read(name);
        } catch (const LevelError& error) {
            m_course.faults.push_back(fmt::format("{}: {}", name, error.what()));
        }
    }

    json ReadFile(const std::string& name) const
    {
        const std::filesystem::path path = m_assets / (name + ".json");
        std::ifstream file{path};
        Require(file.is_open(), "cannot open {}", path.string());
        try {
            return json::parse(file);
        } catch (const json::exception& error) {
            // Attempt catches LevelError alone, so a parse error must become one or it would end
            // the whole reading.
            throw LevelError{error.what()};
        }
    }

    void CheckBackground(const std::optional<std::string>& name) const
    {
        // No background and an empty name both pass.
        if (name && !name->empty())
            Require(std::filesystem::exists(m_assets / "Images/fond" / (*name + ".svg")),
                    "there is no background \"{}\"", *name);
    }

    json ReadChapterList(const std::string& name) const
    {
        json chapters = ReadFile(name);
        Require(chapters.is_array() && chapters.size() == ChapterCount, "there must be {} chapters", ChapterCount);
        for (const json& chapter : chapters) {
            Text(Field(chapter, "file"));
            IntegerField(chapter, "nbStarsToUnlock");
            CheckBackground(Text(Field(chapter, "backgroundImage")));
        }
        return chapters;
    }

    void ReadChapter(std::string_view bundle, std::size_t chapter, const std::string& name, int maxStars)
    {
        const json file = ReadFile(name);
        std::vector<std::string> ids;
        for (const json& level : ListField(file, "levels")) {
            const std::string& id = ids.emplace_back(Text(Field(level, "levelId")));
            CourseEntry entry{.bundle = bundle, .chapter = chapter, .id = id, .name = fmt::format("{}/{}", name, id)};
            try {
                // The level enters its entry only after the background is checked, so an entry
                // with a fault holds no level.
                Level read = ReadLevel(Field(level, "config"));
                CheckBackground(read.background);
                entry.level = std::move(read);
            } catch (const LevelError& error) {
                entry.fault = error.what();
            }
            m_course.entries.push_back(std::move(entry));
        }
        // Comes after the loop, so the entries are already in the course when a bad id or star
        // total fails the chapter.
        CheckIds(ids);
        // 20 levels need an "nbMaxStars" of 60. The comparison minds the sign, so a negative total
        // cannot match a huge unsigned one.
        Require(std::cmp_equal(ids.size() * StarsPerLevel, maxStars),
                "{} levels do not give the {} stars of \"nbMaxStars\"", ids.size(), maxStars);
    }

    std::filesystem::path m_assets;
    Course m_course;
};

} // namespace

Course ReadCourse(const std::filesystem::path& assets)
{
    return CourseReader{assets}.Read();
}

} // namespace Glimmerax::Levels
