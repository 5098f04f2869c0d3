#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace Glimmerax::Engine {

class ILoopbackServer;

/// A reference to an object or a class of the Android runtime, released when the last copy goes.
class IAndroidObject;
using AndroidObject = std::shared_ptr<IAndroidObject>;
/// A callback stands for a Java `Runnable`.
using AndroidValue = std::variant<std::monostate, bool, int, float, std::string, AndroidObject, std::function<void()>>;

/// On a class, these reach its static members. A failure on the Java side is thrown as an `Exception`.
class IAndroidObject {
public:
    virtual ~IAndroidObject() = default;
    virtual AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& arguments = {}) = 0;
    virtual AndroidValue GetField(const std::string& name) = 0;
    virtual void SetField(const std::string& name, const AndroidValue& value) = 0;
};

class IAndroidBridge {
public:
    virtual ~IAndroidBridge() = default;
    virtual AndroidObject FindClass(const std::string& name) = 0;
    virtual AndroidObject NewObject(const std::string& className, const std::vector<AndroidValue>& arguments) = 0;
    virtual AndroidObject CurrentActivity() = 0;
};

/// A language, with or without a country.
struct Culture {
    /// "fr-FR", or "fr" for a neutral culture.
    std::string name;
    /// "French (France)"
    std::string displayName;

    bool operator==(const Culture&) const = default;
};

struct DeviceInfo {
    std::string model;
    std::string operatingSystem;
    std::string operatingSystemVersion;
    /// The name by which its user knows the device.
    std::string name;
    /// The user's region, in its own language.
    std::string region;
};

/// What a report of a fault says about the machine. What the machine does not tell is empty or 0.
struct HardwareInfo {
    std::string processor;
    long memoryMegabytes = 0;
    /// "OpenGL", "Software", ...
    std::string graphicsApi;
    std::string graphicsVersion;
    std::string graphicsDevice;
    std::string graphicsVendor;
    long graphicsMemoryMegabytes = 0;
};

/// The machine that the program runs on.
class IDevice {
public:
    virtual ~IDevice() = default;
    virtual DeviceInfo Info() const = 0;
    /// Slow: it may have to wake the graphics driver.
    virtual HardwareInfo Hardware() const = 0;
    /// Hands the link to the system's opener.
    virtual void OpenUrl(const std::string& url) = 0;
    /// Starts a program with these arguments, each passed as it stands, with no shell between, and does not wait for
    /// it. Throws `IOException` when it cannot be started.
    virtual void StartProgram(const std::string& program, const std::vector<std::string>& arguments) = 0;
    /// Listens on 127.0.0.1 at that port, or at a free one for 0. Throws `AddressInUseException` when the port is
    /// taken, and `IOException` for any other refusal.
    virtual std::unique_ptr<ILoopbackServer> ListenOnLoopback(std::uint16_t port) = 0;
    /// Fills the bytes from the system's source of randomness for secrets.
    virtual void FillSecureRandom(std::span<std::uint8_t> bytes) = 0;
    /// Null on anything but Android.
    virtual IAndroidBridge* Android() = 0;
    /// False when the system has no network to reach anything beyond this machine.
    virtual bool NetworkReachable() const = 0;
    /// Keeps the screen on and the machine from sleeping while on, as while a video plays; off gives that back to
    /// the system's own setting.
    virtual void KeepAwake(bool awake) = 0;

    /// The user's culture; its name is empty when the system has none set.
    virtual Culture CurrentCulture() const = 0;
    /// Whatever the case of the name; nothing for a culture that the system does not know.
    virtual std::optional<Culture> FindCulture(const std::string& name) const = 0;
    /// Every culture with a country, and then every neutral one.
    virtual std::vector<Culture> AllCultures() const = 0;
};

IDevice& Device();

} // namespace Glimmerax::Engine
