#pragma once

#include "engine/json.h"

namespace Glimmerax::App {

/// What whoever installs the game may set in "settings.json" in the data folder: one JSON object, empty without the
/// file. Throws, naming the file, when it holds anything else.
///
///   "webSiteUrl"         the home page that the about page links to
///   "reservedNicknames"  the players who see every creature fully grown
///   "cloudStorage"       the service that the two cloud demonstrations talk to, as a `CloudStorageConfig`
///   "teacherCodes"       the account host's teacher codes, in order of use, the last bringing the first back
///   "familyTestersTools" true starts the family host at the testers' start screen and lets the testers' launch
///                        links count; off as shipped
///   "familyTestAnalyticsKey"  the analytics key that the testers' start screen can pick
///   "familyTestSharedLogins"  the device's logins of the family's stub environment, as the shared list's object
///   "teacherWeb"         the account host's teacher pages: "teacherGuide", "enableTeacherGuide", "appCatalog", ...
///   "privacyPolicyUrl", "termsAndConditionsUrl"  the account host's legal pages; the program's own without them
///   "accessibility"      the account host's screen reader as it starts: "isEnabled", "isReaderEnabled",
///                        "isTouchBlockerEnabled", "saveEnabledState", "useStub"; all off as shipped
///   "resetHoldSeconds"   how long a grown-up holds the account host's reset of a pupil's progress; 3 as shipped
Engine::Json ReadSettings();

} // namespace Glimmerax::App
