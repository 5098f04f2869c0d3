#pragma once

#include "engine/device.h"

#include <map>
#include <set>

namespace Glimmerax::Testing {

/// An Android runtime that writes down what it is asked. Give it to a session with `session.device.android = &it`.
///
/// An object is named after where it came from: a class by its name, the activity "activity", and what a method or
/// field without an answer gives by that member's name. So a call reads `getWindow.getDecorView()`.
class RecordingAndroid : public Engine::IAndroidBridge {
public:
    Engine::AndroidObject FindClass(const std::string& name) override;
    Engine::AndroidObject NewObject(const std::string& className,
                                    const std::vector<Engine::AndroidValue>& arguments) override;
    Engine::AndroidObject CurrentActivity() override { return MakeObject("activity"); }

    /// How many references have not been released.
    long LiveObjects() const { return m_life.use_count() - 1; }

    /// "object.method(a, b)", "object.field = a" and "new class(a)", in order.
    std::vector<std::string> calls;
    /// What methods and fields give, by their name.
    std::map<std::string, Engine::AndroidValue> answers;
    /// The classes, methods and fields that throw.
    std::set<std::string> failing;
    /// The callbacks that were passed as arguments. None is run until the test does so.
    std::vector<std::function<void()>> runnables;

private:
    class Object;

    Engine::AndroidObject MakeObject(const std::string& name);
    Engine::AndroidValue Answer(const std::string& member);
    void ThrowIfFailing(const std::string& name) const;
    std::string Record(const std::vector<Engine::AndroidValue>& values);

    std::shared_ptr<int> m_life = std::make_shared<int>();
};

} // namespace Glimmerax::Testing
