#pragma once

#include "account/account.h"

#include <memory>
#include <string>

namespace Account {

class LoginAccessFlowController;
class ProfileManagerScriptableInstaller;

/// How users sign in, told apart by name: "Online" against the account's servers, "Offline" over the stubs with
/// everybody treated as a teacher, "Teacher" against the servers for teachers and parents alone.
struct LoginAccessMode {
    std::string name;
    /// Where the host starts.
    std::string defaultStartScene;
    /// The flow of that scene, when the host lists none of its own.
    std::shared_ptr<LoginAccessFlowController> defaultStartSceneController;
    std::shared_ptr<ProfileManagerScriptableInstaller> defaultProfileManagerInstaller;

    /// A name that holds "offline", in any case: sign-ins skip the student's and the teacher's own steps.
    bool UsesPlainController() const;
    /// "Teacher", in any case: only teachers and parents sign in.
    bool ForTeachersOnly() const;
};

} // namespace Account
