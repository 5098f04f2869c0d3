// The shared-login file that the maker's apps on the device all read and write: the accounts signed in, with the
// credentials that sign them in again.
#include "family/login/shared_login_file.h"
#include "fuzz/fuzz_support.h"

#include <fstream>

using namespace Glimmerax;
using namespace Family;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const Platform::TemporaryFolder folder;
    Fuzzing::Session();
    SharedLoginFileStorage storage{folder.Path() / "brimlo" / "shared-login.json"};
    std::filesystem::create_directories(storage.File().parent_path());
    std::ofstream{storage.File(), std::ios::binary}.write(reinterpret_cast<const char*>(data),
                                                          static_cast<std::streamsize>(size));

    SharedLoginUsersList list;
    try {
        list = Engine::ParseJson(storage.GetUsersListJson()).get<SharedLoginUsersList>();
    } catch (const Engine::Exception&) {
        return 0;
    }
    for (const auto& user : list.users) {
        (void)user.ToString();
        (void)SharedLoginUserExtensions::IsValid(user);
    }
    (void)SharedLoginUserExtensions::GetValidUsersOnly(list);
    (void)SharedLoginUserExtensions::FilterByEnvironment(list, "production");
    // The list goes back to the file as this app read it, for the other apps to read the same.
    const auto hold = storage.TryLock();
    storage.SetUsersListJson(Engine::ToJsonText(Engine::Json(list)));
    const auto reread = Engine::ParseJson(storage.GetUsersListJson()).get<SharedLoginUsersList>();
    if (Engine::ToJsonText(Engine::Json(reread)) != Engine::ToJsonText(Engine::Json(list)))
        __builtin_trap();
    return 0;
}
