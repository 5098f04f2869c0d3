/*
 * Compares user records, splits a teacher's display name into its parts, and maps students,
 * teachers and classes to and from JSON. Equality looks at the kind of record before its fields,
 * so a student never equals a teacher with the same id. Each reader uses its writer's keys, so a
 * key has to change in both.
 */
#include "account/backend/user_info.h"

#include "foundation/storage/stored_fields.h"

#include <fmt/format.h>

#include <typeinfo>

namespace Account::Backend {

using Yarv::Persistence::ReadField;

bool UserInfoBase::Equals(const UserInfoBase& other) const
{
    // Only the kind and the id count here, so a kind with more fields has to override this.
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
    // A blank name clears the first name and leaves the last name as it was.
    if (first == std::string::npos) {
        first_name.clear();
        return;
    }
    const std::string trimmed = name.substr(first, name.find_last_not_of(' ') - first + 1);
    const auto space = trimmed.find(' ');
    first_name = trimmed.substr(0, space);
    if (space == std::string::npos)
        return;
    // A doubled space gives an empty last name: "Ann  Lee" leaves " Lee" here, whose first space
    // is at 0.
    const auto second = trimmed.substr(space + 1);
    last_name = second.substr(0, second.find(' '));
}

bool UserTeacherInfo::Equals(const UserInfoBase& other) const
{
    // The cast is null for a student, which ends the comparison before a field is read.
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
    ReadField(json, "id", student.id);
    ReadField(json, "identifier", student.identifier);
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
    ReadField(json, "id", teacher.id);
    ReadField(json, "first_name", teacher.first_name);
    ReadField(json, "last_name", teacher.last_name);
    ReadField(json, "email", teacher.email);
}

void to_json(Engine::Json& json, const GroupInfo& group)
{
    // The students inside go through the `UserStudentInfo` overload, so its keys are part of this
    // format too.
    json = {{"id", group.id}, {"name", group.name}, {"code", group.code}, {"profiles", group.profiles}};
}

void from_json(const Engine::Json& json, GroupInfo& group)
{
    ReadField(json, "id", group.id);
    ReadField(json, "name", group.name);
    ReadField(json, "code", group.code);
    ReadField(json, "profiles", group.profiles);
}

} // namespace Account::Backend
