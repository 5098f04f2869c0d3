#include "account/backend/user_info.h"

#include <fmt/format.h>

#include <typeinfo>

namespace Account::Backend {

namespace {

void ReadText(const Engine::Json& json, const char* name, std::string& field)
{
    if (const auto found = json.find(name); found != json.end() && !found->is_null())
        field = found->get<std::string>();
}

} // namespace

bool UserInfoBase::Equals(const UserInfoBase& other) const
{
    return typeid(*this) == typeid(other) && SameUser(other);
}

bool UserStudentInfo::Equals(const UserInfoBase& other) const
{
    const auto* student = dynamic_cast<const UserStudentInfo*>(&other);
    return student && *this == *student;
}

void UserTeacherInfo::SetUserName(const std::string& name)
{
    const auto first = name.find_first_not_of(' ');
    if (first == std::string::npos) {
        first_name.clear();
        return;
    }
    const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
    const auto space = trimmed.find(' ');
    first_name = trimmed.substr(0, space);
    if (space == std::string::npos)
        return;
    const auto second = trimmed.substr(space + 1);
    last_name = second.substr(0, second.find(' '));
}

bool UserTeacherInfo::Equals(const UserInfoBase& other) const
{
    const auto* teacher = dynamic_cast<const UserTeacherInfo*>(&other);
    return teacher && id == teacher->id && first_name == teacher->first_name && last_name == teacher->last_name &&
           email == teacher->email;
}

std::string UserTeacherInfo::ToString() const
{
    return fmt::format("UserTeacherInfo {{ Id: {}, UserName: {}, FullName: {}, Email: {} }}", id, UserName(),
                       FullName(), email);
}

void to_json(Engine::Json& json, const UserStudentInfo& student)
{
    json = {{"id", student.id}, {"identifier", student.identifier}};
}

void from_json(const Engine::Json& json, UserStudentInfo& student)
{
    ReadText(json, "id", student.id);
    ReadText(json, "identifier", student.identifier);
}

void to_json(Engine::Json& json, const UserTeacherInfo& teacher)
{
    json = {{"id", teacher.id},
            {"first_name", teacher.first_name},
            {"last_name", teacher.last_name},
            {"email", teacher.email}};
}

void from_json(const Engine::Json& json, UserTeacherInfo& teacher)
{
    ReadText(json, "id", teacher.id);
    ReadText(json, "first_name", teacher.first_name);
    ReadText(json, "last_name", teacher.last_name);
    ReadText(json, "email", teacher.email);
}

void to_json(Engine::Json& json, const GroupInfo& group)
{
    json = {{"id", group.id}, {"name", group.name}, {"code", group.code}, {"profiles", group.profiles}};
}

void from_json(const Engine::Json& json, GroupInfo& group)
{
    ReadText(json, "id", group.id);
    ReadText(json, "name", group.name);
    ReadText(json, "code", group.code);
    if (const auto found = json.find("profiles"); found != json.end() && !found->is_null())
        group.profiles = found->get<std::vector<UserStudentInfo>>();
}

} // namespace Account::Backend
