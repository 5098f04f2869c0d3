#pragma once

#include "equations/cards/card.h"
#include "rules/actions/action_base.h"
#include "rules/actions/stopwatch.h"

#include <string_view>
#include <vector>

namespace Glimmerax::Algebra::Core::Rules {

/// Plays a sequence of pictures at one place. The last picture is held until the time is up.
class ActionAnim : public ActionBase {
public:
    using Images = std::vector<const Picture*>;

    ActionAnim(Images images, Vector2 position, Vector2 zoom, float howLong, float howLongPerImage,
               Color tint = Engine::White);

    /// The pictures whose paths end in "0001", "0002" and so on. A missing one is logged, and null in the list.
    static Images LoadImages(int count, std::string_view fileName);

    void StartAction() override;
    bool DoAction() override;
    bool OnGUI() override;

private:
    Images m_images;
    Vector2 m_position;
    Vector2 m_zoom;
    float m_howLong;
    float m_howLongPerImage;
    Color m_tint;
    Stopwatch m_stopwatch;
    std::size_t m_currentImage = 0;
};

/// A zero bursts.
class ActionAnimKill0 : public ActionAnim {
public:
    ActionAnimKill0(Vector2 position, Vector2 zoom);

    void StartAction() override;
};

/// The same backwards: a zero appears.
class ActionAnimRespawn0 : public ActionAnim {
public:
    ActionAnimRespawn0(Vector2 position, Vector2 zoom);

    void StartAction() override;
};

/// A puff of smoke.
class ActionAnimPouf : public ActionAnim {
public:
    static constexpr float UsualLength = 0.5F;

    ActionAnimPouf(Vector2 position, Vector2 zoom, float howLong, Color tint = Engine::White);
    /// The puff in which a card vanishes.
    static ActionPtr Over(const Card& card);
};

} // namespace Glimmerax::Algebra::Core::Rules
