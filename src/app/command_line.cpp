/*
 * Turns the program's arguments into one settings object, and finds the default data folder when
 * asked. A single pass over the arguments hands each value to a small parser that checks it and
 * throws ArgumentException with a line for the user. Rules that tie options together are checked
 * after the pass, so the order of the options does not matter. An option given twice keeps its
 * last value.
 */
#include "app/command_line.h"

#include "engine/errors.h"
#include "engine/json.h"
#include "engine/text.h"

#include <charconv>
#include <fstream>
#include <sstream>

namespace Glimmerax::App {

using Engine::ArgumentException;

namespace {

// Accepts the text only if all of it is one decimal number within the limits, both included.
// "1024px" stops before its end, "+5" and " 5" do not start as a number, and a number too large
// for an int reports an error, so each gives nothing.
std::optional<float> WholeNumber(std::string_view text, int min, int max)
{
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number < min || number > max)
        return std::nullopt;
    return static_cast<float>(number);
}

Engine::Vector2 ParseSize(const std::string& text)
{
    // "1024x768" splits into two sides and passes. "1024" and "1024x768x2" have the wrong count,
    // and "319x768" has a side below its limit; they all reach the one message below.
    if (const auto sides = Engine::Split(text, 'x'); sides.size() == 2) {
        const auto width = WholeNumber(sides[0], 320, 8192);
        const auto height = WholeNumber(sides[1], 240, 8192);
        if (width && height)
            return {*width, *height};
    }
    throw ArgumentException{"--size needs WIDTHxHEIGHT, from 320x240 to 8192x8192, not '" + text + "'"};
}

float ParseDpi(const std::string& text)
{
    if (const auto dpi = WholeNumber(text, 1, 2000))
        return *dpi;
    throw ArgumentException{"--dpi needs a whole number from 1 to 2000, not '" + text + "'"};
}

ServiceSettings ReadServiceSettings(const std::string& file)
{
    // Only a regular file is opened: a FIFO would hold up the start, and a device might never end.
    std::ifstream stream;
    // The overload with an error code does not throw, so a missing file leaves the stream closed
    // and gets the same message as an unreadable one.
    if (std::error_code error; std::filesystem::is_regular_file(file, error))
        stream.open(file);
    if (!stream.is_open())
        throw ArgumentException{"--services cannot read " + file};
    std::stringstream text;
    text << stream.rdbuf();
    // A fault in the JSON or in a setting is rethrown as ArgumentException with the file's name in
    // front, so that it reads like the other command line errors.
    try {
        return ParseServiceSettings(Engine::ParseJson(text.str()));
    } catch (const Engine::FormatException& error) {
        throw ArgumentException{"--services " + file + ": " + error.what()};
    }
}

// Gives the word back unchanged. An empty loginMode can therefore only mean that the option was
// not given, which the check against the host relies on.
std::string ParseLoginMode(const std::string& text)
{
    if (text == "full" || text == "teacher" || text == "offline")
        return text;
    throw ArgumentException{"--login-mode needs full, teacher or offline, not '" + text + "'"};
}

CommandLine::Host ParseHost(const std::string& text)
{
    if (text == "standalone")
        return CommandLine::Host::Standalone;
    if (text == "family")
        return CommandLine::Host::Family;
    if (text == "account")
        return CommandLine::Host::Account;
    throw ArgumentException{"--host needs standalone, account or family, not '" + text + "'"};
}

} // namespace

CommandLine ParseCommandLine(std::span<const std::string> arguments)
{
    CommandLine line;
    auto& desktop = line.desktop;
    // The loop has no step of its own: the body moves past the option, and value() moves past its
    // value as well, so an option without a value consumes just one argument.
    for (auto next = arguments.begin(); next != arguments.end();) {
        const std::string& argument = *next++;
        // Takes the next argument as the option's value. In "--size --fullscreen" the second is
        // refused as a value, so the error names --size instead of swallowing an option. A single
        // dash passes, as in "--scene -x".
        const auto value = [&]() -> const std::string& {
            if (next == arguments.end() || next->empty() || next->starts_with("--"))
                throw ArgumentException{argument + " needs a value"};
            return *next++;
        };

        // Help and version only set the action, and parsing goes on, so a bad option after --help
        // still throws. The link test stands last and takes one link, told by its "://"; a second
        // link falls through to the unknown option error.
        if (argument == "--help")
            line.action = CommandLine::Action::ShowHelp;
        else if (argument == "--version")
            line.action = CommandLine::Action::ShowVersion;
        else if (argument == "--size")
            desktop.display.size = ParseSize(value());
        else if (argument == "--dpi")
            desktop.display.dpi = ParseDpi(value());
        else if (argument == "--fullscreen")
            desktop.fullscreen = true;
        else if (argument == "--data-dir")
            desktop.runtime.dataFolder = std::filesystem::absolute(value());
        else if (argument == "--assets")
            desktop.runtime.assetsFolder = std::filesystem::absolute(value());
        else if (argument == "--scene")
            line.scene = value();
        else if (argument == "--services")
            line.services = ReadServiceSettings(value());
        else if (argument == "--host")
            line.host = ParseHost(value());
        else if (argument == "--login-mode")
            line.loginMode = ParseLoginMode(value());
        else if (!argument.starts_with('-') && argument.find("://") != argument.npos &&
                 desktop.runtime.launchUrl.empty())
            desktop.runtime.launchUrl = argument;
        else
            throw ArgumentException{"Unknown option '" + argument + "'; try --help"};
    }
    // Waits for the end of the loop, because --scene may come before or after --host.
    if (line.host == CommandLine::Host::Family && !line.scene.empty())
        throw ArgumentException{"--scene and --host family cannot go together: the family host starts at its entry"};
    if (line.host == CommandLine::Host::Account && !line.scene.empty())
        throw ArgumentException{"--scene and --host account cannot go together: the account host starts at its login"};
    if (line.host != CommandLine::Host::Account && !line.loginMode.empty())
        throw ArgumentException{"--login-mode goes with --host account only"};
    return line;
}

// The defaults in brackets are plain text here, so a change to one in the settings must be
// repeated by hand.
const char* HelpText()
{
    return R"(Usage: glimmerax [OPTION]... [LINK]
Play Glimmerax Algebra, a card puzzle that teaches children to solve equations.

  --size WxH      the size of the window (1024x768)
  --dpi N         pixels to the inch; a screen under 6 inches gets a phone's larger cards
  --fullscreen    fill the screen
  --data-dir DIR  where progress and preferences are kept ($XDG_DATA_HOME/glimmerax)
  --assets DIR    where the pictures, sounds, texts and levels are
  --scene NAME    start with this scene instead of the title page
  --services FILE the addresses, client ids and keys of the services that a host signs in at; without it,
                  the game talks to no service
  --host HOST     what runs the game: standalone (the default), account or family;
                  the family host runs in its stub environment, with no server
  --login-mode M  how the account host signs users in: full (every kind of user,
                  at the servers of the services file), teacher (teachers and
                  parents only) or offline (over built-in stand-ins, no server);
                  offline without --services, full with it
  --help          show this text
  --version       show the version

LINK is the link that the game was opened with, if any.
)";
}

// Prefers XDG_DATA_HOME over HOME and only names the folder, without creating it. With just
// HOME=/home/user the result is /home/user/.local/share/glimmerax.
std::filesystem::path DefaultDataFolder()
{
    // A variable that is unset, empty or relative counts as missing. XDG_DATA_HOME=data thus falls
    // through to HOME, and the folder never depends on where the program was started.
    const auto folderIn = [](const char* variable) -> std::filesystem::path {
        const char* value = std::getenv(variable);
        return value && *value == '/' ? value : "";
    };
    if (const auto dataHome = folderIn("XDG_DATA_HOME"); !dataHome.empty())
        return dataHome / "glimmerax";
    if (const auto home = folderIn("HOME"); !home.empty())
        return home / ".local/share/glimmerax";
    throw ArgumentException{"Neither XDG_DATA_HOME nor HOME is set; name a folder with --data-dir"};
}

} // namespace Glimmerax::App
