/*
 * Plays the user backend in memory, from fixtures read out of a resource. A service call first
 * goes through `EmulateRequest`, which checks the signer, then waits and fails as the emulated
 * network demands. Most calls then find the caller by token, apply the access rules for that
 * caller's role or classes, and read or change the fixtures in place. Refusals are thrown as the
 * exceptions that the real services use, so callers can handle both alike. Records of students are
 * handed out as shared pointers to the fixtures' own objects, while classes are handed out as
 * copies.
 */
#include "account/backend/backend_stubs.h"

#include "engine/resources.h"
#include "engine/tasks/waiting.h"

#include <algorithm>

namespace Account::Backend {

using Engine::CancellationToken;
using Engine::Task;

namespace {

/// The stubs' failures of the backend's access rules.
constexpr const char* Emulated = "Emulated";

bool Holds(const std::vector<std::string>& ids, const std::string& id)
{
    return std::ranges::find(ids, id) != ids.end();
}

void AddOnce(std::vector<std::string>& ids, const std::string& id)
{
    // Joining a class twice leaves one entry, and the second call succeeds like the first.
    if (!Holds(ids, id))
        ids.push_back(id);
}

BackendException Failure(HttpStatusCode status, const std::string& message = Emulated)
{
    return BackendException{status, message};
}

bool IsStudent(const UserBackend::IUserInfo& user)
{
    // The role is the record's actual type. The pointer form of the cast gives null on a mismatch,
    // where the reference form would throw.
    return dynamic_cast<const UserStudentInfo*>(&user) != nullptr;
}

bool IsTeacher(const UserBackend::IUserInfo& user)
{
    return dynamic_cast<const UserTeacherInfo*>(&user) != nullptr;
}

template <class T>
void ReadList(const Engine::Json& json, const char* name, std::vector<T>& list)
{
    // An absent key leaves the list as it was; a present one replaces it whole.
    if (const auto found = json.find(name); found != json.end())
        list = found->get<std::vector<T>>();
}

template <class T>
void ReadUsers(const Engine::Json& json, const char* name, std::vector<BackendUserStub<T>>& users)
{
    const auto found = json.find(name);
    if (found == json.end())
        return;
    // Entries are appended below, so the old ones must go first. With the key absent the function
    // has returned already and the old users stay.
    users.clear();
    for (const auto& entry : *found)
        users.emplace_back(entry.value("user", Engine::Json::object()).template get<T>(),
                           entry.value("authorizationToken", std::string{}));
}

} // namespace

BackendStub BackendStub::Load(std::string_view resource)
{
    const auto text = Engine::Resources::LoadText(resource);
    if (!text)
        throw Engine::FileNotFoundException{"There are no backend fixtures at " + std::string{resource}};
    try {
        return Engine::ParseJson(*text).get<BackendStub>();
    } catch (const Engine::Json::exception& error) {
        // Catches wrong types met by the `from_json` functions as well as other JSON errors, and
        // names the resource, which the JSON error alone would not.
        throw Engine::FormatException{"The backend fixtures at " + std::string{resource} +
                                      " are not readable: " + error.what()};
    }
}

// The pointers lead into the two vectors and hold only until one of them grows or is replaced.
// Students come before teachers, so a token held by both finds the student.
std::vector<const IBackendUserStub*> BackendStub::Users() const
{
    std::vector<const IBackendUserStub*> users;
    users.reserve(students.size() + teachers.size());
    for (const auto& student : students)
        users.push_back(&student);
    for (const auto& teacher : teachers)
        users.push_back(&teacher);
    return users;
}

GroupInfo BackendStub::GetGroupFromStub(const BackendGroupStub& group) const
{
    GroupInfo info{.id = group.id, .name = group.name, .code = group.code};
    // Walks the students and not the class's ids, so the profiles follow the fixtures' order and
    // an id without a record is left out. Ids {b, x, a} with students a and b give a, b. The
    // profiles are copies, and later changes to a student don't reach them.
    for (const auto& student : students) {
        if (Holds(group.students, student.user->id))
            info.profiles.push_back(*student.user);
    }
    return info;
}

void from_json(const Engine::Json& json, BackendGroupStub& group)
{
    group.id = json.value("id", std::string{});
    group.name = json.value("name", std::string{});
    group.code = json.value("code", std::string{});
    ReadList(json, "teachers", group.teachers);
    ReadList(json, "students", group.students);
}

void from_json(const Engine::Json& json, BackendStub& stub)
{
    ReadUsers(json, "students", stub.students);
    ReadUsers(json, "teachers", stub.teachers);
    ReadList(json, "groups", stub.groups);
    // The default is the present value, so an absent key changes nothing here, unlike the texts of
    // a group, which become empty.
    stub.internalServerError = json.value("internalServerError", stub.internalServerError);
}

void AuthenticatorStub::AuthenticateRequestHeaders(Engine::HttpFields& headers) const
{
    if (m_authToken.empty())
        return;
    // Appending does not replace, so a second signing would leave two Authorization fields in one
    // request.
    if (Engine::FindField(headers, "Authorization"))
        throw Engine::ArgumentException{"The request is signed already"};
    headers.emplace_back("Authorization", "Bearer " + m_authToken);
}

const IBackendUserStub* BackendServiceStub::GetUser(const std::string& token) const
{
    for (const auto* user : m_backend.Users()) {
        if (user->AuthorizationToken() == token)
            return user;
    }
    // Null is left to the caller to judge: `EmulateGetUser` makes it Unauthorized, `GetUserInfo`
    // makes it NotFound.
    return nullptr;
}

Task<> BackendServiceStub::EmulateAuthenticator() const
{
    std::optional<CannotAuthenticateException> failure;
    if (!AuthenticatorUtility::CanAuthenticate(StubAuthenticator(), &failure))
        throw *failure;
    co_return;
}

Task<> BackendServiceStub::EmulateNetwork(CancellationToken cancellation) const
{
    // The network is read after the wait: its binder may have changed it meanwhile.
    co_await Engine::Delay(m_network ? m_network->Delay() : 0, cancellation);
    // Checked again because the network may have been unbound during the wait. With no network the
    // call goes on without an emulated failure.
    if (!m_network)
        co_return;
    // When both errors are switched on, this one wins and the caller sees an answer with a status,
    // not a missing answer.
    if (m_network->InternalError())
        throw Failure(HttpStatusCode::InternalServerError, "Emulated internal server error");
    if (m_network->NetworkError())
        throw BackendNetworkException{"Emulated network error"};
}

Task<std::shared_ptr<UserBackend::IUserInfo>> BackendServiceStub::EmulateGetUser() const
{
    const auto* user = GetUser();
    if (!user)
        throw Failure(HttpStatusCode::Unauthorized);
    co_return user->UserInfo();
}

Task<> BackendServiceStub::EmulateInternalServerError() const
{
    // This switch belongs to the fixtures and is separate from the network's `InternalError`.
    // `EmulateRequest` does not look at it.
    if (m_backend.InternalServerError())
        throw Failure(HttpStatusCode::InternalServerError);
    co_return;
}

Task<> BackendServiceStub::EmulateRequest(CancellationToken cancellation) const
{
    // The signer is checked before the wait, as in `BackendService::Call`, so one that is not
    // ready fails without the delay.
    co_await EmulateAuthenticator();
    co_await EmulateNetwork(std::move(cancellation));
}

template <class T>
Task<std::shared_ptr<T>> UserServiceStubBase<T>::GetUserInfo(CancellationToken cancellation)
{
    co_await this->EmulateRequest(std::move(cancellation));
    const auto* user = this->GetUser();
    // The cast gives null for a user of the other kind, so a teacher's token at the student
    // service ends in the same NotFound as an unknown token.
    auto record = user ? std::dynamic_pointer_cast<T>(user->UserInfo()) : nullptr;
    if (!record)
        throw Failure(HttpStatusCode::NotFound, "User not found");
    co_return record;
}

// The member is defined in this source file, so other files can link only to the kinds
// instantiated here. A further kind of user needs its own line.
template class UserServiceStubBase<UserStudentInfo>;
template class UserServiceStubBase<UserTeacherInfo>;

Task<BackendStudentStub*> UserStudentServiceStub::FindForTeacher(std::string id, CancellationToken cancellation)
{
    co_await EmulateRequest(std::move(cancellation));
    const auto caller = co_await EmulateGetUser();
    // The role is checked before the search, so a student gets Forbidden whether or not the id
    // exists.
    if (IsStudent(*caller))
        throw Failure(HttpStatusCode::Forbidden);
    auto& students = Backend().Students();
    const auto found = std::ranges::find_if(students, [&](const auto& student) { return student.user->id == id; });
    if (found == students.end())
        throw Failure(HttpStatusCode::NotFound, "user " + id + " not found");
    // Points into the fixtures' vector, so it must be used before students are added or removed.
    // Both callers use it as soon as the await returns.
    co_return &*found;
}

Task<std::shared_ptr<UserStudentInfo>> UserStudentServiceStub::GetStudent(std::string id,
                                                                          CancellationToken cancellation)
{
    co_return (co_await FindForTeacher(std::move(id), std::move(cancellation)))->user;
}

Task<std::shared_ptr<UserStudentInfo>> UserStudentServiceStub::UpdateStudent(UserStudentInfo profile,
                                                                             CancellationToken cancellation)
{
    auto* student = co_await FindForTeacher(profile.id, std::move(cancellation));
    // Only the user name is taken over; other changes in `profile` are dropped. The caller gets
    // the stored record itself and not a copy.
    student->user->SetUserName(profile.UserName());
    co_return student->user;
}

Task<std::optional<GroupInfo>> GroupServiceStub::GetGroupInfo(std::string groupId, CancellationToken cancellation)
{
    co_await EmulateRequest(std::move(cancellation));
    const auto caller = co_await EmulateGetUser();
    const auto& groups = Backend().Groups();
    const auto group = std::ranges::find(groups, groupId, &BackendGroupStub::id);
    // An unknown class is reported before the caller's rights are looked at: a missing id gives
    // NotFound, an existing class that the caller does not teach gives Forbidden, even to a
    // student in it.
    if (group == groups.end())
        throw Failure(HttpStatusCode::NotFound);
    if (!Holds(group->teachers, caller->Id()))
        throw Failure(HttpStatusCode::Forbidden);
    co_return Backend().GetGroupFromStub(*group);
}

Task<std::optional<std::vector<GroupInfo>>> GroupServiceStub::GetGroupsInfo(CancellationToken cancellation)
{
    co_await EmulateRequest(std::move(cancellation));
    const auto caller = co_await EmulateGetUser();
    std::vector<GroupInfo> found;
    for (const auto& group : Backend().Groups()) {
        if (Holds(group.students, caller->Id()) || Holds(group.teachers, caller->Id()))
            found.push_back(Backend().GetGroupFromStub(group));
    }
    // A caller without classes gets an empty list, not an empty optional.
    co_return found;
}

Task<std::optional<GroupInfo>> GroupServiceStub::JoinGroup(std::string groupCode, CancellationToken cancellation)
{
    co_await EmulateRequest(std::move(cancellation));
    const auto caller = co_await EmulateGetUser();
    if (IsTeacher(*caller))
        throw Failure(HttpStatusCode::Forbidden);
    auto& groups = Backend().Groups();
    const auto group = std::ranges::find(groups, groupCode, &BackendGroupStub::code);
    // As the user backend answers, so that a child reads that the code is unknown and not that something broke.
    if (group == groups.end())
        throw Failure(HttpStatusCode::NotFound);
    // Added before the answer is built, so that the returned class already lists the student who
    // joined.
    AddOnce(group->students, caller->Id());
    co_return Backend().GetGroupFromStub(*group);
}

Task<std::optional<GroupInfo>> GroupServiceStub::AddStudentToGroup(std::string profileId, std::string groupId,
                                                                   CancellationToken cancellation)
{
    co_await EmulateRequest(std::move(cancellation));
    const auto caller = co_await EmulateGetUser();
    if (IsStudent(*caller))
        throw Failure(HttpStatusCode::Forbidden);
    auto& groups = Backend().Groups();
    const auto teaches = [&](const BackendGroupStub& group) {
        return group.id == groupId && Holds(group.teachers, caller->Id());
    };
    // An unknown class and one that the caller does not teach both end here as Unauthorized. Past
    // this point a class with the id exists, so the NotFound below comes from an unknown profile.
    if (std::ranges::none_of(groups, teaches))
        throw Failure(HttpStatusCode::Unauthorized);
    const auto group = std::ranges::find(groups, groupId, &BackendGroupStub::id);
    const auto& students = Backend().Students();
    const bool known =
        std::ranges::any_of(students, [&](const auto& student) { return student.user->id == profileId; });
    if (group == groups.end() || !known)
        throw Failure(HttpStatusCode::NotFound);
    // The id is known to have a record by now; without one `GetGroupFromStub` would leave it out
    // of the answer.
    AddOnce(group->students, profileId);
    co_return Backend().GetGroupFromStub(*group);
}

Task<bool> ActivityReportServiceStub::PublishActivityReport(ActivityReport, CancellationToken cancellation)
{
    // The report itself is not looked at or stored. Failures of the signer or the network, an
    // emulated internal error included, leave from here as exceptions.
    co_await EmulateRequest(std::move(cancellation));
    // Only the fixtures' own switch is turned into false. Settling keeps its failure as a value,
    // and one with another status is thrown again below.
    const auto outcome = co_await Engine::Settle(EmulateInternalServerError());
    if (const auto* failure = Engine::ErrorAs<BackendException>(outcome.error);
        failure && failure->StatusCode() == HttpStatusCode::InternalServerError)
        co_return false;
    outcome.RethrowIfFailed();
    co_return true;
}

} // namespace Account::Backend
