/*
 * Checks the log file and the report that sends a player's data folder to a service. Messages pass
 * from Log through the installed FileLogger into a file that is moved aside when it grows too
 * large. A DiagnosticsFolderReportBuilder packs the files of a folder into an archive, leaving out
 * what must not travel, and DiagnosticsReporter uploads that archive with a message and facts
 * about the program. The archives are opened with the system's unzip tool, so the tests judge what
 * another program reads from them.
 */
#include "foundation/diagnostics/diagnostics_reporter.h"
#include "foundation/diagnostics/logger_installers.h"
#include "tests/foundation/fixture.h"

namespace Glimmerax::Testing {
namespace {

using namespace Diagnostics::Logs;
using namespace Diagnostics::Reports;

using LogFile = FoundationTest;

TEST_F(LogFile, RecordsHaveTheirFormAndSomeTheirTrace)
{
    FileLogger logger{{DataFile("data/debugger.log")}};
    // A warning is written without its stack trace, while the plain record below carries one.
    logger.Log("a", "trace", LogType::Warning);
    // The time shows only the decimals it needs: none at a whole second, and .12 here.
    session.clock.elapsed = 0.12;
    logger.Log("b", "trace", LogType::Log);
    EXPECT_EQ(ReadFile("data/debugger.log"),
              "[2026-01-01T00:00:00Z] Warning: a\n\n[2026-01-01T00:00:00.12Z] Log: b\nStackTrace: trace\n\n");
    // A bare name like this is refused when the logger is made, before anything is logged.
    EXPECT_THROW(FileLogger{{"debugger"}}, ArgumentException);
}

TEST_F(LogFile, MovesAsideOnceItIsOverItsSizeAndNeverFails)
{
    FileLogger logger{{DataFile("debugger.log"), 10}};
    // Exactly 10 bytes is not yet over the limit of 10, so "first" is still appended. Only
    // "second" finds the file too large and moves it aside, replacing the older copy with "oldest"
    // in it.
    WriteFile("debugger.log", "0123456789");
    WriteFile("debugger-prev.log", "oldest");
    logger.Log("first", "", LogType::Log);
    logger.Log("second", "", LogType::Log);
    EXPECT_THAT(ReadFile("debugger-prev.log"), testing::MatchesRegex("0123456789.*first\n\n"));
    EXPECT_EQ(ReadFile("debugger.log"), "[2026-01-01T00:00:00Z] Log: second\n\n");

    // Logging must not bring the program down, so a failed write is swallowed and the record is
    // lost.
    files.FailEvery("Append");
    EXPECT_NO_THROW(logger.Log("lost", "", LogType::Log));
}

// Messages logged before the file is opened are held back and written in their order one frame
// later.
TEST_F(LogFile, WhatIsLoggedDuringInstallationArrivesAFrameLaterAndOnce)
{
    const auto outer = std::make_shared<Container>();
    Binding::FileLoggerInstaller::Install(*outer, {DataFile("debugger.log")});
    Log::Info("one");
    Container inner{outer};
    // The inner container finds the outer one's logger and uses it. It opens no file of its own,
    // which keeps records from being written twice.
    Binding::FileLoggerInstaller::Install(inner, {DataFile("inner.log")});
    outer->Initialize();
    inner.Initialize();
    EXPECT_FALSE(files.Exists(DataFile("debugger.log")));

    session.Step();
    // Disposal ends the logging. The pattern has to match the whole file, so "too late" would
    // break it.
    outer->Dispose();
    Log::Info("too late");
    EXPECT_THAT(ReadFile("debugger.log"),
                testing::MatchesRegex(
                    "[^\n]*Log: one\n\n[^\n]*Using outer fileLogger[^\n]*\n\n[^\n]*Initialize filelogger[^\n]*\n\n"));
    EXPECT_FALSE(files.Exists(DataFile("inner.log")));
}

class Report : public FoundationTest {
protected:
    /// What `unzip` prints for the archive with that option.
    std::string Unzip(const std::string& archive, const std::string& option)
    {
        const Platform::TemporaryFolder folder;
        files.Write(folder.Path() / "report.zip", archive);
        const std::string command =
            fmt::format("cd '{}' && unzip {} report.zip > out 2>&1", folder.Path().string(), option);
        // The exit status is dropped because callers judge the printed text, which includes the
        // error output.
        std::ignore = std::system(command.c_str());
        return files.Read(folder.Path() / "out");
    }

    // Declared before the reporter, which is constructed with it.
    DiagnosticsFolderReportBuilder builder{{.sourceFolder = "data"}};
    DiagnosticsReporter reporter{{RecordingHttp::Url("/report")}, builder};
};

TEST_F(Report, UploadsTheFolderTheMessageAndTheFactsSigned)
{
    struct : IAuthenticator {
        bool CanAuthenticate() const override { return signedIn; }
        void AuthenticateRequestHeaders(HttpFields& headers) const override
        {
            SetField(headers, "Authorization", "Bearer t");
        }
        bool signedIn = true;
    } authenticator;
    WriteFile("data/app.json", "save");
    WriteFile("elsewhere.txt", "not this");
    http.Route("POST", "/report", Reply{});
    // The authenticator is asked again for each report, so signing out between the two removes the
    // header from the second.
    reporter.SetAuthenticator(&authenticator);
    float progress = 0;
    session.Await(reporter.Report("It froze", {}, [&](float sent) { progress = sent; }));
    authenticator.signedIn = false;
    session.Await(reporter.Report(""));

    const auto requests = http.Requests();
    EXPECT_EQ(requests.at(0).Header("Authorization"), "Bearer t");
    EXPECT_EQ(requests.at(1).Header("Authorization"), "");
    EXPECT_EQ(progress, 1);
    const auto parts = requests[0].Parts();
    // The archive and the message come first, followed by 14 facts about the program in a fixed
    // order.
    ASSERT_EQ(parts.size(), 2 + 14);
    EXPECT_EQ(parts[0].name + " " + parts[0].fileName, "File DiagnosticsReport.zip");
    EXPECT_THAT(Unzip(parts[0].data, "-t"), HasSubstr("No errors"));
    // The option -p prints the contents of all packed files, so "save" alone proves that the file
    // outside the source folder stayed out.
    EXPECT_EQ(Unzip(parts[0].data, "-p"), "save");
    EXPECT_EQ(parts[1].name + " " + parts[1].data, "message It froze");
    EXPECT_EQ(parts[5].name + " " + parts[5].data, "bundleId org.glimmerax.algebra");
}

TEST_F(Report, LeavesOutTheEnginesFilesHiddenOnesAndItself)
{
    // Nothing has been written yet, and the result is still an archive that unzip can open.
    EXPECT_THAT(Unzip(builder.GetData().archive, "-Z1"), HasSubstr("Empty zipfile"));
    for (const char* name : {"a/b/deep", "a/.kept", "z.log", ".hidden/x", "preferences.json", "DiagnosticsReport.zip"})
        WriteFile(name, "text");
    // Without a source folder the whole data folder is packed. A folder with a leading dot at the
    // top is skipped, but a/.kept further down stays. A folder's own files come before those of
    // its subfolders.
    EXPECT_EQ(Unzip(DiagnosticsFolderReportBuilder{{}}.GetData().archive, "-Z1"), "z.log\na/.kept\na/b/deep\n");
}

TEST_F(Report, LeavesOutCredentials)
{
    // Keys and values are parallel lists, so removing Login has to remove the value at the same
    // index, or Stars would be paired with the secret.
    WriteFile("data/app.json", R"({"dataKeys":["Login","Stars"],"dataValues":[{"wrapped":"s3cret"},{"n":3}]})");
    // In a damaged or half-written copy the key may no longer be recognisable, as with Logxn here,
    // so such copies are left out whole.
    WriteFile("data/app.json.damaged", R"({"dataKeys":["Logxn"],"dataValues":[{"wrapped":"s3cret"}]})");
    WriteFile("data/app.json.tmp", R"({"dataKeys":["Login"],"dataValues":[{"wrapped":"s3cret)");
    WriteFile("data/map.json", R"({"_data":{"Login":"s3cret"}})");
    WriteFile("data/token.txt", "s3cret");
    // Excluding a file excludes its damaged copies too.
    WriteFile("data/token.txt.damaged2", "s3cret");
    // The log is not JSON data, and a line that merely mentions the key is kept.
    WriteFile("data/debugger.log", "[time] Log: Login");
    const DiagnosticsFolderReportBuilder careful{
        {.sourceFolder = "data", .excludedFiles = {"data/token.txt"}, .excludedKeys = {"Login"}}};
    EXPECT_EQ(Unzip(careful.GetData().archive, "-p"),
              R"({"dataKeys":["Stars"],"dataValues":[{"n":3}]}[time] Log: Login{"_data":{}})");
}

TEST_F(Report, TellsARefusalFromAServiceThatCannotBeReached)
{
    // Makes the failure one comparable text of type, status and message. Settle turns the outcome
    // into a value, so Await doesn't throw, and "other" stands for an exception of an unrelated
    // type.
    const auto failureOf = [&](const std::string& endPoint) {
        DiagnosticsReporter other{{endPoint}, builder};
        const auto error = session.Await(Settle(other.Report("m"))).error;
        const auto* failure = ErrorAs<DiagnosticsReporterException>(error);
        return failure ? fmt::format("{} {} {}", failure->TypeName(), failure->StatusCode(), failure->what()) : "other";
    };
    http.Route("POST", "/full", Reply{.status = 413});
    // A reply that breaks off counts as a network failure with status 0, the same as an
    // unreachable or empty address.
    http.Route("POST", "/cut", Reply{.body = "thanks", .delivery = Reply::Delivery::CutShort});
    EXPECT_EQ(failureOf(RecordingHttp::Url("/full")),
              "DiagnosticsReporterException 413 HTTP 413 RequestEntityTooLarge");
    for (const auto& endPoint : {RecordingHttp::Url("/cut"), RecordingHttp::UnreachableUrl(), std::string{}})
        EXPECT_THAT(failureOf(endPoint), HasSubstr("DiagnosticsReporterNetworkException 0 Network Error: "));
}

TEST_F(Report, WaitsForASilentServiceUntilItIsCancelled)
{
    http.Route("POST", "/report", Reply{.delivery = Reply::Delivery::Never});
    const CancellationTokenSource cancellation;
    const auto report = reporter.Report("m", cancellation.Token());
    // 300 frames of 0.3 seconds make 90 seconds of silence, which must not end the report by
    // itself.
    for (int frame = 0; frame < 300; ++frame)
        session.Step(0.3);
    EXPECT_FALSE(report.IsDone());
    cancellation.Cancel();
    EXPECT_THROW(session.Await(report), OperationCanceledException);
}

} // namespace
} // namespace Glimmerax::Testing
