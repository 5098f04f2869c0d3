/*
 * Answers Android calls from tables that the test fills, and logs them as text. A call or field
 * read gives its configured answer or else a new object named after the member, so a chain of
 * calls goes on without any set-up. Each object writes back into the bridge through a reference,
 * so the bridge must outlive the objects in use.
 */
#include "tests/support/recording_android.h"

#include "engine/errors.h"

#include <fmt/format.h>

namespace Glimmerax::Testing {

using namespace Engine;

class RecordingAndroid::Object : public IAndroidObject {
public:
    Object(RecordingAndroid& android, std::string name)
        : name(std::move(name)), m_android(android), m_life(android.m_life)
    {}

    AndroidValue Call(const std::string& method, const std::vector<AndroidValue>& arguments) override
    {
        // Logged before the answer is looked up, so a call that throws still stands in the log.
        m_android.calls.push_back(fmt::format("{}.{}({})", name, method, m_android.Record(arguments)));
        return m_android.Answer(method);
    }
    AndroidValue GetField(const std::string& field) override { return m_android.Answer(field); }
    void SetField(const std::string& field, const AndroidValue& value) override
    {
        m_android.calls.push_back(fmt::format("{}.{} = {}", name, field, m_android.Record({value})));
        m_android.ThrowIfFailing(field);
    }

    const std::string name;

private:
    RecordingAndroid& m_android;
    // Each object holds a share of the bridge's counter, and the bridge holds one itself: with
    // three objects alive the use count is 4, and `LiveObjects` gives 3.
    std::shared_ptr<int> m_life;
};

AndroidObject RecordingAndroid::FindClass(const std::string& name)
{
    ThrowIfFailing(name);
    return MakeObject(name);
}

AndroidObject RecordingAndroid::NewObject(const std::string& className, const std::vector<AndroidValue>& arguments)
{
    calls.push_back(fmt::format("new {}({})", className, Record(arguments)));
    return FindClass(className);
}

AndroidObject RecordingAndroid::MakeObject(const std::string& name)
{
    return std::make_shared<Object>(*this, name);
}

AndroidValue RecordingAndroid::Answer(const std::string& member)
{
    // Checked first, so a member that has an answer throws all the same while it is listed in
    // `failing`.
    ThrowIfFailing(member);
    const auto answer = answers.find(member);
    return answer != answers.end() ? answer->second : MakeObject(member);
}

void RecordingAndroid::ThrowIfFailing(const std::string& name) const
{
    if (failing.contains(name))
        throw Exception{"Java exception in " + name};
}

std::string RecordingAndroid::Record(const std::vector<AndroidValue>& values)
{
    const auto describe = [this]<class T>(const T& value) -> std::string {
        if constexpr (std::is_same_v<T, std::monostate>) {
            return "null";
        } else if constexpr (std::is_same_v<T, AndroidObject>) {
            // The cast relies on every object passed in having been made by a `RecordingAndroid`.
            return value ? static_cast<const Object&>(*value).name : "null";
        } else if constexpr (std::is_same_v<T, std::function<void()>>) {
            runnables.push_back(value);
            return "runnable";
        } else {
            return fmt::format("{}", value);
        }
    };
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (const auto& value : values)
        texts.push_back(std::visit(describe, value));
    return fmt::to_string(fmt::join(texts, ", "));
}

} // namespace Glimmerax::Testing
