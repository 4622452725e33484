/*
 * Runs the account calls of a Device against an HTTP server inside the test process, from sign-up
 * and sign-in to tokens, kept sessions and sign-out. A test starts a task, pumps the device
 * through Finished() until the task is done, then reads the result or hands the task to
 * InnerError(). The fixture passes the dependency check before each of its tests, because account
 * calls made earlier fault. A later run of the app is played by a second Device on the same
 * credential store. Listeners write into locals of the test, which are compared once the queue has
 * been drained.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/backends/cloud/CloudTestKit.h"
#include "tests/support/server/InProcessServer.h"

namespace backends::cloud::testing {
namespace {

using platform::cloud::AuthErrorCode;
using platform::cloud::DependencyStatus;
using platform::cloud::Task;
using platform::cloud::TaskError;
using platform::cloud::UserInfo;
using platform::cloud::UserProfile;

// Also searched for in stored secrets and in log lines, so it has to be a text that would not turn
// up there by chance.
constexpr const char* kPassword = "correct-horse-7";

// The first inner error of a faulted task.
template <class T>
TaskError InnerError(const Task<T>& task) {
    // EXPECT and not ASSERT: the fatal macros of GoogleTest need a function returning void. The
    // checks below therefore have to cope with a task that did not fault.
    EXPECT_TRUE(task.IsFaulted());
    const auto error = task.Error();
    // Guards front(), which is undefined on an empty list. The caller then gets a default
    // TaskError and the test is already marked as failed.
    if (!error || error->FlattenedInner().empty()) {
        ADD_FAILURE() << "no inner error";
        return {};
    }
    return error->FlattenedInner().front();
}

// Pumps the device until the task is done and hands the task back, so that a call can be started
// and awaited in one expression. On a timeout the test is marked as failed but the unfinished task
// is still returned, which is why SignUp() and Anonymous() look at its state before they take
// Result().
template <class T>
Task<T> Finished(Device& device, Task<T> task) {
    EXPECT_TRUE(device.Await(task));
    return task;
}

class CloudAuthTest : public ::testing::Test {
protected:
    // Reads the port of server_, which works because server_ is declared, and so constructed,
    // before device_.
    CloudAuthTest() : device_(server_.Port()) {}

    // A fatal failure here makes GoogleTest skip the test body, so the tests can rely on an
    // initialised device.
    void SetUp() override { ASSERT_EQ(device_.Check(), DependencyStatus::Available); }

    // Creates an account with kPassword and leaves it signed in. A failure gives an empty
    // UserInfo, so the calling test goes on and may report further mismatches.
    UserInfo SignUp(Device& device, const std::string& email) {
        auto task =
            Finished(device, device.Auth().CreateUserWithEmailAndPasswordAsync(email, kPassword));
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : UserInfo{};
    }
    UserInfo Anonymous(Device& device) {
        auto task = Finished(device, device.Auth().SignInAnonymouslyAsync());
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        return task.IsCompletedSuccessfully() ? task.Result() : UserInfo{};
    }

    // Keep this order: the device is destroyed first, while the server it talks to still exists.
    testsupport::InProcessServer server_;
    Device device_;
};

// Uses TEST instead of the fixture, whose SetUp() would already have run the check.
TEST(CloudAuthUninitialised, EveryCallFaultsCleanlyBeforeTheDependencyCheck) {
    testsupport::InProcessServer server;
    Device device(server.Port());
    CloudAuth& auth = device.Auth();
    std::vector<TaskError> errors;
    // Each call must still return a task that ends, with the fault inside it. A task that never
    // finished would fail in Finished() after the five seconds of Await().
    errors.push_back(InnerError(Finished(device, auth.SignInAnonymouslyAsync())));
    errors.push_back(
        InnerError(Finished(device, auth.SignInWithEmailAndPasswordAsync("a@b.es", kPassword))));
    errors.push_back(InnerError(
        Finished(device, auth.CreateUserWithEmailAndPasswordAsync("a@b.es", kPassword))));
    errors.push_back(InnerError(Finished(device, auth.SendPasswordResetEmailAsync("a@b.es"))));
    errors.push_back(
        InnerError(Finished(device, auth.UpdateUserProfileAsync(UserProfile{"Ana", {}}))));
    errors.push_back(InnerError(Finished(device, auth.TokenAsync(false))));
    for (const TaskError& error : errors) {
        EXPECT_EQ(error.authError, AuthErrorCode::ApiNotAvailable);
    }
    // Sign-out returns no task to carry a fault; it just has to be callable here and leave no
    // user.
    auth.SignOut();
    EXPECT_FALSE(auth.CurrentUser());
}

TEST_F(CloudAuthTest, CreatedAccountIsSignedInAndReportedWithItsSender) {
    // Keeps addresses, so the comparison below shows that the sender is the very Auth object of
    // the device and not an equal one.
    std::vector<const platform::cloud::Auth*> stateSenders;
    int tokenChanges = 0;
    device_.Auth().AddStateChangedListener(
        [&](const platform::cloud::Auth& sender) { stateSenders.push_back(&sender); });
    device_.Auth().AddIdTokenChangedListener([&](const platform::cloud::Auth&) { ++tokenChanges; });

    const UserInfo user = SignUp(device_, "nora@example.com");

    EXPECT_EQ(user.userId.size(), 28U);
    EXPECT_EQ(user.email, "nora@example.com");
    EXPECT_FALSE(user.isAnonymous);
    EXPECT_EQ(device_.Auth().CurrentUser(), user);
    // Comparing whole lists also fixes the number: one sign-up, one state event. A second event
    // from the same sender would fail here.
    EXPECT_EQ(stateSenders, std::vector<const platform::cloud::Auth*>{&device_.Auth()});
    EXPECT_EQ(tokenChanges, 1);
}

TEST_F(CloudAuthTest, DisplayNameAppliesToTheCurrentUserAtOnce) {
    SignUp(device_, "leo@example.com");
    auto update = device_.Auth().UpdateUserProfileAsync(UserProfile{"Leo", {}});
    // Read before anything is pumped, so the name has to be in place without waiting for the
    // server's answer.
    EXPECT_EQ(device_.Auth().CurrentUser()->displayName, "Leo");
    EXPECT_TRUE(Finished(device_, update).IsCompletedSuccessfully());

    // Signing out drops the local user. The name seen after the next sign-in therefore shows that
    // the update reached the server.
    device_.Auth().SignOut();
    auto again = Finished(
        device_, device_.Auth().SignInWithEmailAndPasswordAsync("leo@example.com", kPassword));
    ASSERT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(again.Result().displayName, "Leo");
}

TEST_F(CloudAuthTest, AnonymousSignInGivesTheSignedInAnonymousUserAgain) {
    const UserInfo first = Anonymous(device_);
    EXPECT_TRUE(first.isAnonymous);
    // The user is still signed in, so a second anonymous sign-in must give the same account and
    // not create another.
    EXPECT_EQ(Anonymous(device_).userId, first.userId);

    int stateChanges = 0;
    device_.Auth().AddStateChangedListener([&](const platform::cloud::Auth&) { ++stateChanges; });
    device_.Auth().SignOut();
    EXPECT_FALSE(device_.Auth().CurrentUser());
    // CurrentUser() is empty as soon as SignOut() returns, but the listener is heard only through
    // the queue and needs a pump.
    ASSERT_TRUE(device_.Pump([&] { return stateChanges == 1; }));

    // After a sign-out there is no anonymous user to return to, so a new account with another id
    // is expected.
    EXPECT_NE(Anonymous(device_).userId, first.userId);
}

TEST_F(CloudAuthTest, ErrorsCarryTheirCodeAndAMessageWithoutColon) {
    // Makes the address known to the server for the cases below, then signs out so that the check
    // for no current user holds from the first case on.
    SignUp(device_, "taken@example.com");
    device_.Auth().SignOut();
    struct Case {
        const char* name;
        // True calls the sign-up, false the sign-in.
        bool create;
        const char* email;
        const char* password;
        AuthErrorCode code;
        const char* message;  // empty: only the code is fixed
    };
    // Exactly two cases may expect InvalidCredential, as the size check after the loop counts on
    // it.
    const Case cases[] = {
        {"bad address", true, "not-an-address", kPassword, AuthErrorCode::InvalidEmail,
         "The email address is badly formatted."},
        {"address in use", true, "taken@example.com", kPassword, AuthErrorCode::EmailAlreadyInUse,
         ""},
        {"weak password", true, "new@example.com", "abc", AuthErrorCode::WeakPassword, ""},
        {"wrong password", false, "taken@example.com", "wrong-password",
         AuthErrorCode::InvalidCredential, ""},
        {"unknown address", false, "nobody@example.com", kPassword,
         AuthErrorCode::InvalidCredential, ""},
    };
    std::vector<std::string> credentialMessages;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto task = c.create ? Finished(device_, device_.Auth().CreateUserWithEmailAndPasswordAsync(
                                                     c.email, c.password))
                             : Finished(device_, device_.Auth().SignInWithEmailAndPasswordAsync(
                                                     c.email, c.password));
        const TaskError error = InnerError(task);
        EXPECT_EQ(error.authError, c.code);
        EXPECT_EQ(error.message.find(':'), std::string::npos) << error.message;
        EXPECT_FALSE(error.message.empty());
        if (*c.message != '\0') {
            EXPECT_EQ(error.message, c.message);
        }
        // Gathers the messages for a wrong password and for an unknown address. They must be the
        // same text, so that the answer does not tell whether an address has an account.
        if (c.code == AuthErrorCode::InvalidCredential) {
            credentialMessages.push_back(error.message);
        }
        // A refused call must not leave anybody signed in, which would also disturb the next case.
        EXPECT_FALSE(device_.Auth().CurrentUser());
    }
    ASSERT_EQ(credentialMessages.size(), 2U);
    EXPECT_EQ(credentialMessages[0], credentialMessages[1]);
}

// The first device lives in its own block and is gone before the second starts, so what the second
// knows comes from the shared credential store or from the server.
TEST_F(CloudAuthTest, SessionIsRestoredOnTheNextRunFromTheRefreshTokenOnly) {
    auto credentials = std::make_shared<InspectableCredentialStore>();
    UserInfo user;
    {
        Device firstRun(server_.Port(), credentials);
        ASSERT_EQ(firstRun.Check(), DependencyStatus::Available);
        user = SignUp(firstRun, "kept@example.com");
    }
    // Without this the loop below would pass on an empty store and prove nothing.
    ASSERT_FALSE(credentials->secrets.empty());
    for (const auto& [key, secret] : credentials->secrets) {
        EXPECT_EQ(secret.find(kPassword), std::string::npos) << key;
    }

    Device nextRun(server_.Port(), credentials);
    std::vector<std::string> reported;
    // Added before the check, so the event of the restored session cannot be missed. A report
    // without a user is kept as an empty string and would make the list differ from the single id
    // expected below.
    nextRun.Auth().AddStateChangedListener([&](const platform::cloud::Auth& sender) {
        reported.push_back(sender.CurrentUser() ? sender.CurrentUser()->userId : "");
    });
    ASSERT_EQ(nextRun.Check(), DependencyStatus::Available);
    ASSERT_TRUE(nextRun.Pump([&] { return !reported.empty(); }));
    EXPECT_EQ(reported, std::vector<std::string>{user.userId});
    // Compares the whole user, not just the id, so the e-mail address has to come back as well.
    EXPECT_EQ(nextRun.Auth().CurrentUser(), user);
}

TEST_F(CloudAuthTest, AnonymousUserOfAnEarlierRunIsTheOneSignedInAgain) {
    auto credentials = std::make_shared<InspectableCredentialStore>();
    std::string uid;
    {
        Device firstRun(server_.Port(), credentials);
        ASSERT_EQ(firstRun.Check(), DependencyStatus::Available);
        uid = Anonymous(firstRun).userId;
    }
    Device nextRun(server_.Port(), credentials);
    ASSERT_EQ(nextRun.Check(), DependencyStatus::Available);
    // Asked at once: the sign-in waits for the restored session.
    EXPECT_EQ(Anonymous(nextRun).userId, uid);
}

// After the check nothing is pumped until the new sign-in is awaited, so sign-out and sign-in are
// both called before any later answer for the old session can be handled.
TEST_F(CloudAuthTest, SignOutWhileTheSessionIsRestoredEndsIt) {
    auto credentials = std::make_shared<InspectableCredentialStore>();
    {
        Device firstRun(server_.Port(), credentials);
        ASSERT_EQ(firstRun.Check(), DependencyStatus::Available);
        SignUp(firstRun, "early@example.com");
    }
    int stateChanges = 0;
    Device nextRun(server_.Port(), credentials);
    ASSERT_EQ(nextRun.Check(), DependencyStatus::Available);
    nextRun.Auth().AddStateChangedListener([&](const platform::cloud::Auth&) { ++stateChanges; });
    nextRun.Auth().SignOut();
    auto anonymous = nextRun.Auth().SignInAnonymouslyAsync();
    ASSERT_TRUE(nextRun.Await(anonymous));
    EXPECT_TRUE(anonymous.Result().isAnonymous);

    EXPECT_EQ(nextRun.Auth().CurrentUser(), anonymous.Result());
    // Delivers what is still queued, so that a late event for the old account would be counted
    // before the comparison.
    nextRun.Queue().Drain();
    // Only the anonymous user was ever reported, never the e-mail account signed out meanwhile.
    EXPECT_EQ(stateChanges, 1);
}

TEST_F(CloudAuthTest, SignOutForgetsTheKeptSession) {
    SignUp(device_, "gone@example.com");
    device_.Auth().SignOut();
    // Checked without pumping: the entry has to be gone when SignOut() returns.
    EXPECT_FALSE(device_.Credentials().Get(CloudAuth::SessionKey("[DEFAULT]")));
}

TEST_F(CloudAuthTest, SignOutBeforeTheDependencyCheckStillForgetsTheKeptSession) {
    auto credentials = std::make_shared<InspectableCredentialStore>();
    {
        Device firstRun(server_.Port(), credentials);
        ASSERT_EQ(firstRun.Check(), DependencyStatus::Available);
        SignUp(firstRun, "reset@example.com");
    }
    // Shows that the entry existed, so its absence at the end is the work of the sign-out.
    ASSERT_TRUE(credentials->Get(CloudAuth::SessionKey("[DEFAULT]")));
    // Check() is left out on purpose: the sign-out has to clear the store on a device that has not
    // been initialised.
    Device nextRun(server_.Port(), credentials);
    nextRun.Auth().SignOut();
    EXPECT_FALSE(credentials->Get(CloudAuth::SessionKey("[DEFAULT]")));
}

TEST_F(CloudAuthTest, ContinuationsNeverRunInsideTheCallThatStartedThem) {
    // With a user already signed in, both calls below have to finish without network traffic,
    // since Drain() does not poll the HTTP client.
    Anonymous(device_);
    bool ran = false;
    device_.Auth().TokenAsync(false).ContinueWithOnMainThread(
        [&](const Task<std::string>&) { ran = true; });
    // When this continuation runs, the one of the earlier call must have run before it, so the
    // order of the calls is kept.
    device_.Auth().SignInAnonymouslyAsync().ContinueWithOnMainThread(
        [&](const Task<UserInfo>&) { EXPECT_TRUE(ran); });
    EXPECT_FALSE(ran);
    device_.Queue().Drain();
    EXPECT_TRUE(ran);
}

TEST(CloudAuthRenewal, IdTokenIsRenewedBeforeItExpires) {
    auto config = testsupport::InProcessServer::FastConfig();
    // A lifetime of two seconds lets the renewal fall within the five seconds that Pump() waits by
    // default.
    config.idTokenTtlMs = 2'000;
    testsupport::InProcessServer server(config);
    Device device(server.Port());
    ASSERT_EQ(device.Check(), DependencyStatus::Available);
    int tokenChanges = 0;
    device.Auth().AddIdTokenChangedListener([&](const platform::cloud::Auth&) { ++tokenChanges; });
    auto signIn = device.Auth().SignInAnonymouslyAsync();
    ASSERT_TRUE(device.Await(signIn));
    auto first = device.Auth().TokenAsync(false);
    ASSERT_TRUE(device.Await(first));

    // The sign-in brings the first change and the renewal the second. No token is requested while
    // waiting, so the device has to renew by itself.
    ASSERT_TRUE(device.Pump([&] { return tokenChanges >= 2; }));
    auto renewed = device.Auth().TokenAsync(false);
    ASSERT_TRUE(device.Await(renewed));
    EXPECT_NE(renewed.Result(), first.Result());
    EXPECT_EQ(device.Auth().CurrentUser()->userId, signIn.Result().userId);
}

// Gathers the secrets while going through sign-up, tokens, a failed sign-in, sign-out and a
// further start, then searches the logs for each of them.
TEST_F(CloudAuthTest, NoLogLineCarriesATokenOrPassword) {
    std::vector<std::string> secrets{kPassword};
    SignUp(device_, "quiet@example.com");
    // Asks once without and once with force, so that a token obtained by a forced request is
    // searched for too.
    for (bool force : {false, true}) {
        auto token = Finished(device_, device_.Auth().TokenAsync(force));
        secrets.push_back(token.Result());
    }
    // Has to be read before the sign-out below, which deletes the entry; dereferencing an empty
    // optional is undefined.
    secrets.push_back(*device_.Credentials().Get(CloudAuth::SessionKey("[DEFAULT]")));
    // The result is ignored: the call is there for the lines that a refused sign-in may log.
    Finished(device_,
             device_.Auth().SignInWithEmailAndPasswordAsync("quiet@example.com", "nope-nope"));
    device_.Auth().SignOut();
    Device nextRun(server_.Port(), device_.SharedCredentials());
    nextRun.Check();

    std::string logs = server_.Logs();
    for (const auto& line : device_.LogLines()) {
        logs += line + "\n";
    }
    for (const auto& secret : secrets) {
        // Searching for an empty string succeeds at position 0 and would look like a leak, so an
        // empty secret stops the test here.
        ASSERT_FALSE(secret.empty());
        EXPECT_EQ(logs.find(secret), std::string::npos);
    }
}

}  // namespace
}  // namespace backends::cloud::testing
