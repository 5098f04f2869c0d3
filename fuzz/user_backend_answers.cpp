// What the account host's user backend answers: the signed-in teacher or student, a student's record, one class or
// the list of classes. The first byte chooses the request and the answer's status; the rest is the answer's body.
#include "account/backend/backend_service.h"
#include "fuzz/fuzz_support.h"

using namespace Glimmerax;
using namespace Account::Backend;

namespace {

constexpr const char* EndPoint = "http://backend.test/api";

template <class Service>
Service& Signed()
{
    // Static locals of a template exist once per Service type, so each service gets its own
    // signer, and both are built at the first call and reused for later inputs. The signer is
    // constructed first and therefore destroyed last, after the service that was given its
    // address.
    static Fuzzing::MadeUpSigner signer;
    static Service service{EndPoint, std::make_shared<const Yarv::Persistence::JsonSerializor>()};
    service.SetAuthenticator(&signer);
    return service;
}

// Copies the group, compares it with its copy and walks its profiles, so that the parsed fields
// are really read and a bad one shows up under the sanitizers.
void Inspect(const GroupInfo& group)
{
    (void)(group == GroupInfo{group});
    for (const auto& student : group.Profiles())
        (void)student.UserName();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    auto& session = Fuzzing::SessionAnsweringWith(data, size, 8);
    // The remainder picks the request: a first byte of 13 gives 5 and joins a group, while 7 and
    // 15 both give 7 and reach the default.
    switch (data[0] % 8) {
    case 0:
        if (const auto teacher = Fuzzing::Finish(session, Signed<UserTeacherService>().GetUserInfo({}))) {
            (void)(*teacher)->ToString();
            (void)(*teacher)->UserName();
        }
        break;
    case 1:
        if (const auto student = Fuzzing::Finish(session, Signed<UserStudentService>().GetUserInfo({})))
            (void)(*student)->UserName();
        break;
    case 2: (void)Fuzzing::Finish(session, Signed<UserStudentService>().GetStudent("student-1", {})); break;
    case 3: (void)Fuzzing::Finish(session, Signed<UserStudentService>().UpdateStudent({"student-1", "ada"}, {})); break;
    case 4:
        // Two layers must be there before the loop: the result of Finish, and the list inside it.
        if (const auto groups = Fuzzing::Finish(session, Signed<GroupService>().GetGroupsInfo({})); groups && *groups)
            for (const auto& group : **groups)
                Inspect(group);
        break;
    case 5:
        if (const auto group = Fuzzing::Finish(session, Signed<GroupService>().JoinGroup("KX7-42", {}));
            group && *group)
            Inspect(**group);
        break;
    case 6: (void)Fuzzing::Finish(session, Signed<GroupService>().GetGroupInfo("class-1", {})); break;
    default:
        (void)Fuzzing::Finish(session,
                              Signed<ExternalAuthorizationProviderService>().GetAuthorizationToken("student-1", {}));
    }
    return 0;
}
