#pragma once

#include "family/family.h"
#include "foundation/scenes/commands.h"

#include <memory>
#include <vector>

namespace Family {

/// Lets the family host's modal screens tell the game that a modal is open, so that the game can quiet its own
/// interface while any is up: the product's before command runs when the first source opens a modal, its after
/// command when the last one has closed it.
class UICompatibilityManager {
public:
    using CommandPtr = std::shared_ptr<Glimmerax::Commands::ICommand>;
    /// Anything that opens a modal names itself by its address.
    using Source = const void*;

    /// Either command may be null.
    UICompatibilityManager(CommandPtr beforeShowUIModalCommand, CommandPtr afterClosingUIModalCommand);

    /// A failing before command fails this call, and the source is then not counted.
    Engine::Task<> ShowUIModal(Source source, Engine::CancellationToken cancellation = {},
                               Glimmerax::Commands::Progress progress = {});
    Engine::Task<> CloseUIModal(Source source, Engine::CancellationToken cancellation = {},
                                Glimmerax::Commands::Progress progress = {});

    const std::vector<Source>& Sources() const { return m_sources; }

    struct Colour {
        float red;
        float green;
        float blue;
    };
    /// Writes the message in the log's colour markup.
    static void Log(const std::string& message, Colour colour);

private:
    CommandPtr m_before;
    CommandPtr m_after;
    std::vector<Source> m_sources;
};

} // namespace Family
