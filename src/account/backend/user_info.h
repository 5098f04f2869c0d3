#pragma once

#include "account/account.h"
#include "engine/json.h"

#include <memory>
#include <string>
#include <vector>

namespace Account::Backend::UserBackend {

/// The signed-in user as the rest of the host sees it: a teacher or parent account, or a student.
class IUserInfo {
public:
    virtual ~IUserInfo() = default;
    virtual std::string Id() const = 0;
    virtual std::string UserName() const = 0;
};

} // namespace Account::Backend::UserBackend

namespace Account::Backend {

/// A user of the backend, known by an id. A missing text of the wire is kept as an empty one.
class UserInfoBase : public UserBackend::IUserInfo {
public:
    UserInfoBase() = default;
    explicit UserInfoBase(std::string id) : id(std::move(id)) {}

    std::string Id() const override { return id; }
    virtual void SetUserName(const std::string& name) = 0;

    /// The same user, whatever the two records' kinds.
    bool SameUser(const UserInfoBase& other) const { return id == other.id; }
    /// The same kind of record with the same fields.
    virtual bool Equals(const UserInfoBase& other) const;

    std::string id;
};

/// A student; `identifier` is the student's login name.
class UserStudentInfo final : public UserInfoBase {
public:
    UserStudentInfo() = default;
    UserStudentInfo(std::string id, std::string identifier)
        : UserInfoBase(std::move(id)), identifier(std::move(identifier))
    {}

    std::string UserName() const override { return identifier; }
    void SetUserName(const std::string& name) override { identifier = name; }
    bool Equals(const UserInfoBase& other) const override;
    bool operator==(const UserStudentInfo& other) const { return id == other.id && identifier == other.identifier; }

    std::string identifier;
};

/// A teacher or parent account.
class UserTeacherInfo : public UserInfoBase {
public:
    UserTeacherInfo() = default;
    UserTeacherInfo(std::string id, std::string firstName, std::string lastName, std::string email)
        : UserInfoBase(std::move(id)),
          first_name(std::move(firstName)),
          last_name(std::move(lastName)),
          email(std::move(email))
    {}

    const std::string& FirstName() const { return first_name; }
    const std::string& LastName() const { return last_name; }
    const std::string& Email() const { return email; }
    std::string FullName() const { return first_name + " " + last_name; }

    std::string UserName() const override { return FullName(); }
    /// Trims spaces at both ends and splits the rest at each single space: the first piece is the first name, the
    /// second the last name. With one piece the last name stays, and pieces after the second are dropped.
    void SetUserName(const std::string& name) override;
    bool Equals(const UserInfoBase& other) const override;
    /// For a debugger or a test's message.
    std::string ToString() const;

    std::string first_name;
    std::string last_name;
    std::string email;
};

/// A school class, whose `code` the students type to join it.
class GroupInfo final {
public:
    const std::string& Id() const { return id; }
    const std::string& Name() const { return name; }
    const std::string& Code() const { return code; }
    const std::vector<UserStudentInfo>& Profiles() const { return profiles; }
    void SetProfiles(std::vector<UserStudentInfo> students) { profiles = std::move(students); }

    /// The students are compared in order.
    bool operator==(const GroupInfo& other) const = default;

    std::string id;
    std::string name;
    std::string code;
    std::vector<UserStudentInfo> profiles;
};

// The wire's JSON. A reader takes the members in any order, leaves a missing one unset and ignores unknown ones.
void to_json(Engine::Json& json, const UserStudentInfo& student);
void from_json(const Engine::Json& json, UserStudentInfo& student);
void to_json(Engine::Json& json, const UserTeacherInfo& teacher);
void from_json(const Engine::Json& json, UserTeacherInfo& teacher);
void to_json(Engine::Json& json, const GroupInfo& group);
void from_json(const Engine::Json& json, GroupInfo& group);

} // namespace Account::Backend
