/*
 * Keeps pictures, texts and arrows in three lists and builds the drawing actions from them. The
 * Add methods only record items, and nothing appears until Show turns each one into its own
 * series. Show leaves the lists intact, so calling it again starts the same display anew, whereas
 * Clear empties both.
 */
#include "game/tutorials/mth_tuto_text_arrow.h"

#include "game/play/level_controller.h"
#include "rules/actions.h"

namespace Glimmerax::Algebra {

using namespace Core;
using namespace Core::Rules;

namespace {

constexpr float WaitBeforeText = 0.7f;
constexpr float TextTilt = -6;
constexpr int TextSize = 3;

// CountCard reports through its first argument, so the total starts at zero here and is read back
// afterwards.
int CountIn(Card& side, const Card& card)
{
    int count = 0;
    side.CountCard(count, card);
    return count;
}

} // namespace

MthTutoTextArrow::MthTutoTextArrow(ITutorialScene& scene) : MthTutoBase(scene)
{
    // Replaces the base's Movement, so the level keeps running under these tutorials unless a
    // subclass chooses another type.
    m_type = Type::InGameInfo;
}

void MthTutoTextArrow::AddText(std::string key, Vector2 position, float delay)
{
    m_texts.push_back({std::move(key), position, delay});
}

void MthTutoTextArrow::AddArrow(const std::string& name, Vector2 position, float delay)
{
    m_arrows.push_back({"Images/Fx/Arrows/" + name, position, delay});
}

void MthTutoTextArrow::AddTexture(const std::string& path, Vector2 position, float delay)
{
    m_textures.push_back({path, position, delay});
}

void MthTutoTextArrow::Show()
{
    m_actionParallel = std::make_unique<ActionParallel>();
    QueuePictures(m_textures);
    for (const Item& text : m_texts) {
        auto writing =
            std::make_shared<ActionShowText>(text.position, FontType::Tutorial, TextSize, text.resource, Forever);
        writing->m_TexteAlpha = TextTilt;
        Queue(std::move(writing), text.delay);
    }
    QueuePictures(m_arrows);
    m_actionParallel->StartAction();
}

void MthTutoTextArrow::QueuePictures(const std::vector<Item>& pictures)
{
    for (const Item& item : pictures) {
        if (const Picture* picture = Engine::Resources::LoadPicture(item.resource))
            Queue(std::make_shared<ActionShowTexture>(item.position, Vector2{1, 1}, picture, Forever), item.delay);
    }
}

void MthTutoTextArrow::Queue(ActionPtr drawing, float delay)
{
    auto& series = m_actionParallel->Add<ActionSerie>();
    // The extra pause applies only to delayed items: 0.5 becomes a wait of 1.2 seconds, while 0
    // gets no wait at all.
    if (delay > 0)
        series.Add<ActionWait>(delay + WaitBeforeText);
    series.AddAction(std::move(drawing));
}

void MthTutoTextArrow::Clear()
{
    m_textures.clear();
    m_texts.clear();
    m_arrows.clear();
    m_actionParallel = nullptr;
}

const CardLine& MthTutoTextArrow::Line() const
{
    // Fetched from the level on each call, so the counts follow the equation as it stands now.
    return *m_scene.Level().GetEquationLine();
}

int MthTutoTextArrow::CountOnLeft(const Card& card) const
{
    return CountIn(*Line().m_LeftSide, card);
}

int MthTutoTextArrow::CountOnRight(const Card& card) const
{
    return CountIn(*Line().m_RightSide, card);
}

} // namespace Glimmerax::Algebra
