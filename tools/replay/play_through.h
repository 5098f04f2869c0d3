#pragma once

#include "levels/course/course.h"
#include "platform/headless/headless_session.h"

namespace Glimmerax::Algebra {
class PlayController;
}

namespace Glimmerax::Autoplay {

/// Plays the running program as a child who knows every answer would: with nothing but a finger.
/// Every step throws `LevelError` when the game does not go on as it should.
class PlayThrough {
public:
    explicit PlayThrough(Platform::HeadlessSession& session) : m_session(session) {}

    /// From the title page through all five chapters of the bundle, and back to the title page. The callback hears of
    /// each level won, on its score panel.
    void PlayBundle(const Levels::Course& course, std::string_view bundle,
                    const std::function<void(const Levels::CourseEntry&)>& afterLevel = {});

    /// From the title page to the map.
    void EnterBundle(std::string_view bundle);
    enum class LevelChoice { First, FurthestOpen };
    /// From the map to the chapter's first level, or to the last that is open. Chapters count from 0.
    void EnterChapter(std::size_t chapter, LevelChoice choice = LevelChoice::First);
    /// From the start of that level to its score panel, which must show three stars and the solution's count.
    void WinLevel(const Levels::CourseEntry& entry, const Levels::Solution& solution);

    void AwaitScene(const std::string& name);
    static Algebra::PlayController& Play();

private:
    void Await(const std::string& what, const std::function<bool()>& condition);
    void TapPicture(const std::string& path);
    /// Gives the path of the island's picture.
    std::string SwipeToIsland(std::size_t chapter);
    void WatchGoalPresentation();

    Platform::HeadlessSession& m_session;
};

} // namespace Glimmerax::Autoplay
