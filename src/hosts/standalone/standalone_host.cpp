/*
 * Lists the service layers that the program can install, and starts the game without a host.
 * `EnterStandalone` turns its entry into a `StartGameCommand`: the player becomes an early
 * binding, and the optional preparation a late one that runs when the container initialises it.
 */
#include "hosts/standalone/standalone_host.h"

#include "game/host/host_commands.h"
#include "hosts/account/account_host.h"
#include "hosts/family/family_host.h"
#include "hosts/standalone/default_service_layer.h"

namespace Hosts {

using namespace Engine;
using Glimmerax::Algebra::ServiceLayer;
using Glimmerax::Algebra::StartGameCommand;

namespace {

/// Runs the entry's preparation once the profile context's own services have started.
class Preparation : public IInitializable {
public:
    // Keeps a reference to the container, which must therefore outlive this object.
    Preparation(Container& context, Container::Installer prepare) : m_context(context), m_prepare(std::move(prepare)) {}

    void Initialize() override { m_prepare(m_context); }

private:
    Container& m_context;
    Container::Installer m_prepare;
};

} // namespace

Glimmerax::Algebra::AppContextScriptableInstaller::SuppliedHosts ProgramHosts()
{
    // The layers are given as installer functions, so naming a host here binds nothing yet. The
    // family manager is looked up at each call of the lambda, not when the table is made.
    return {.layers = {{ServiceLayer::Default, InstallStandaloneLayer},
                       {ServiceLayer::Brimlo, InstallFamilyLayer},
                       {ServiceLayer::Glimmerax, InstallAccountLayer}},
            .isFamilyManagerAlive = [] { return Family::BrimloFamilyManager::Instance != nullptr; }};
}

void InstallStandaloneLayer(Container& container)
{
    container.BindSingle<DefaultServiceLayer>().As<Glimmerax::Algebra::IAppContextServiceLayer>();
}

Task<> EnterStandalone(StandaloneEntry entry)
{
    StartGameCommand start;
    start.landing = {std::move(entry.landing)};
    start.parameters.extraBindings = [player = std::move(entry.player)](Container& container) {
        // One string serves as both constructor arguments, so an entry with player "p1" gives
        // `Profile("p1", "p1")`.
        container.BindInstance(std::make_shared<Brimlo::Profiles::Profile>(player, player))
            .As<Brimlo::Profiles::IProfile>();
    };
    // Without a preparation nothing is bound, so `Preparation` never calls an empty installer.
    if (entry.prepare) {
        start.parameters.extraBindingsLate = [prepare = std::move(entry.prepare)](Container& container) {
            container.Bind<Preparation>(
                [prepare](Container& owner) { return std::make_unique<Preparation>(owner, prepare); });
        };
    }
    return start.Execute();
}

} // namespace Hosts
