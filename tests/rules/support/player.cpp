/*
 * Plays levels in a headless session and checks what the gestures do to the equation. A Player
 * loads the level, finds cards by their description and moves a finger over them, then settles so
 * that a test sees the finished move. ExpectMoves spreads a table of cases over the looks, and
 * ExpectMove gives each case a fresh Player, which also checks the session's log when it is
 * destroyed. Sounds come back through PlayClip2D and are counted for Heard.
 */
#include "tests/rules/support/player.h"

#include "game/play/level_result.h"

#include <gmock/gmock.h>

namespace Glimmerax::Tests {

using namespace Algebra::Core;

namespace {

Platform::HeadlessSettings SettingsFor(const Look& look)
{
    Platform::HeadlessSettings settings;
    settings.display.size = look.screen == ScreenKind::Small ? Vector2{1280, 720} : Vector2{1024, 768};
    return settings;
}

// Lists a group before its contents, in order: below a sum holding 2*x come "2*x", "2" and "x".
// The starting group itself is not listed, and the order decides which card "a#2" means.
void CollectBelow(const CardGroup& group, std::vector<CardPtr>& cards)
{
    for (const auto& element : group.elements) {
        cards.push_back(element.card);
        if (const auto inner = As<CardGroup>(element.card))
            CollectBelow(*inner, cards);
    }
}

void ExpectMove(const std::vector<std::string>& rules, const MoveCase& c, const Look& look)
{
    SCOPED_TRACE(fmt::format("{} with {} onto {}, {}", c.before, c.card, c.onto ? c.onto : "itself", look.ToString()));
    Player player{{c.before, rules}, look};
    if (c.onto)
        player.Drag(c.card, c.onto);
    else
        player.Tap(c.card);
    EXPECT_EQ(player.Equation(), c.after);
    EXPECT_EQ(player.Moves(), c.moves);

    // Undo expects the level to accept it, so a case that leaves the equation as it was skips this
    // part, even if it counted a move.
    if (player.Equation() != c.before) {
        player.Undo();
        EXPECT_EQ(player.Equation(), c.before);
        EXPECT_EQ(player.Moves(), 0);
    }
}

} // namespace

const std::vector<Look>& Look::All()
{
    // Built once, so the returned reference stays valid. The style changes fastest and the screen
    // slowest, which gives 12 looks, starting with the first style on two boards and a large
    // screen.
    static const auto all = [] {
        std::vector<Look> looks;
        for (const auto screen : {ScreenKind::Large, ScreenKind::Small}) {
            for (const bool inLine : {false, true}) {
                for (const auto style : {CardStyle::Pokemon, CardStyle::Letter, CardStyle::Transparent})
                    looks.push_back({style, inLine, screen});
            }
        }
        return looks;
    }();
    return all;
}

std::string Look::ToString() const
{
    return fmt::format("style {}, {}, {} screen", static_cast<int>(style), inLine ? "in line" : "two boards",
                       screen == ScreenKind::Small ? "small" : "large");
}

Player::Player(const LevelText& level, const Look& look)
    : session(SettingsFor(look)),
      m_look(look),
      m_scene(Engine::Scenes().Persistent().CreateObject("Level").AddComponent<Autoplay::BareLevel>())
{
    // The metrics must fit the screen before Start loads the cards. They outlive the player, so
    // the destructor resets them for whatever comes next.
    CardMetrics::SetCurrent(CardMetrics::For(look.screen, session.GetRuntime().screenSize.y));
    Start(level);
    Settle();
}

Player::~Player()
{
    // Checked here so that a test cannot forget it, and so that problems from its last gesture
    // count too.
    EXPECT_THAT(session.Problems(), testing::IsEmpty());
    EXPECT_FALSE(session.Logged("ERROR"));
    CardMetrics::SetCurrent({});
}

void Player::Start(const LevelText& level)
{
    m_scene.Load(ToLevelConfig(level, m_look.style, m_look.inLine));
}

void Player::Tap(std::string_view card)
{
    autoplayer.Tap(Card(card));
}

void Player::Drag(std::string_view card, std::string_view onto)
{
    // The dragged card is excluded from the search for the target, so dragging "a" onto "a" finds
    // two different cards.
    DragTo(card, Autoplay::GripPoint(Level(), Card(onto, Card(card))).value());
}

void Player::DragTo(std::string_view card, Vector2 point)
{
    Hover(card, point);
    Finger().Release();
    Settle();
}

void Player::Hover(std::string_view card, Vector2 point)
{
    autoplayer.PickUp(Card(card));
    Finger().DragTo(point);
    Finger().Wait(3);
}

void Player::Undo()
{
    EXPECT_TRUE(Level().Undo());
    Settle();
}

int Player::Stars()
{
    if (!Level().IsWon())
        return 0;
    Algebra::LevelResult result{Level()};
    // The star count is read after ComputeResult, which works it out.
    result.ComputeResult();
    return result.starCount;
}

int Player::Heard(std::string_view name) const
{
    const auto found = m_heard.find("Sons/" + std::string{name});
    return found == m_heard.end() ? 0 : found->second;
}

int Player::Sees(std::string_view path) const
{
    return static_cast<int>(std::ranges::count_if(session.Drawn(), [&](const Engine::DrawItem& item) {
        // Matches by the start of the path, so a folder name counts the pictures inside it, and
        // also those in folders whose names begin alike. Fully transparent items are left out.
        return item.GetPicture() && item.GetPicture()->path.starts_with(path) && item.tint.a > 0;
    }));
}

CardPtr Player::Card(std::string_view name, const CardPtr& except)
{
    std::vector<CardPtr> cards;
    std::string_view text = name;
    if (text.starts_with("deck:")) {
        text.remove_prefix(std::string_view{"deck:"}.size());
        CollectBelow(Level().GetDeck(), cards);
    } else {
        CollectBelow(*Level().GetEquationLine()->m_LeftSide, cards);
        CollectBelow(*Level().GetEquationLine()->m_RightSide, cards);
    }

    const auto mark = text.find('#');
    const bool isNumbered = mark != text.npos;
    // The number is a single digit from 1 to 9. "a#2" gives 1 to skip: the first a lowers it to 0,
    // the second is returned.
    int toSkip = isNumbered ? text.back() - '1' : 0;
    for (const auto& card : cards) {
        // The order of the conditions matters, because toSkip may go down only for a card that
        // matches. A numbered name ignores the exception, as it already says which card is meant.
        if (Describe(*card) == text.substr(0, mark) && (isNumbered || card != except) && toSkip-- == 0)
            return card;
    }
    throw Engine::ArgumentException{fmt::format("There is no {} in {}", name, Equation())};
}

std::optional<Engine::Playback> Player::PlayClip2D(std::string_view path, float /*volume*/)
{
    EXPECT_TRUE(Engine::Resources::LoadSound(path)) << path;
    ++m_heard[std::string{path}];
    return std::nullopt;
}

void ExpectMoves(const std::vector<std::string>& rules, const std::vector<MoveCase>& cases)
{
    const auto& looks = Look::All();
    for (const Look& look : looks)
        ExpectMove(rules, cases.front(), look);
    // A stride that shares no factor with the number of looks mixes styles, formats and screens from the start.
    constexpr std::size_t Stride = 7;
    // With 12 looks, cases 1, 2 and 3 get looks 7, 2 and 9, and case 12 is the first to come back
    // to look 0.
    for (std::size_t index = 1; index < cases.size(); ++index)
        ExpectMove(rules, cases[index], looks[index * Stride % looks.size()]);
}

} // namespace Glimmerax::Tests
