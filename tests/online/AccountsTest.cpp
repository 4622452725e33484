/*
 * Runs the account operations of a whole device against a server inside the test process: sign-up,
 * silent sign-in, sign-out, failed logins and what they leave behind. The fixture's phone can be
 * destroyed and made again on the same disk, which is how a new start of the app is played. Tests
 * raise the events the app would raise, step frames until the effect shows, then look at the
 * identity, the preferences, the stored credentials and the logs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/texts/StaticTexts.h"
#include "tests/support/online/OnlineDevice.h"
#include "tests/support/server/InProcessServer.h"

namespace {

using namespace onlinetest;
using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::Controllers::FirebaseControllers::FirebaseAuthController;

constexpr const char* kEmail = "jane.doe@example.com";
constexpr const char* kPassword = "correct-horse-7";

// The phone is declared after the server and the disk, so it is destroyed before them. An ASSERT
// that fails in a helper leaves only that helper; the test body goes on.
class Accounts : public ::testing::Test {
protected:
    testsupport::InProcessServer server;
    std::shared_ptr<DeviceDisk> disk = std::make_shared<DeviceDisk>();
    std::unique_ptr<OnlineDevice> phone = std::make_unique<OnlineDevice>(server.Port(), disk);
    std::vector<std::string> secrets;
    std::vector<std::string> logs;

    // Waits for both the sign-in and the inbox. On a phone that is already up the condition holds
    // at once, so SignUp may call it again.
    void Boot() {
        ASSERT_TRUE(StepUntil({phone.get()}, [&] {
            return phone->Events().signedIn > 0 && phone->Inbox().IsInitialized();
        }));
    }
    // The ten extra frames leave room for work that the last finished request set off.
    void Settle() {
        ASSERT_TRUE(StepUntil({phone.get()}, [&] { return phone->Idle(); }));
        StepFrames({phone.get()}, 10);
    }
    // The same phone started again: same disk, a new run.
    void Restart() {
        // Logs and secrets go with the phone, so they are collected first. The reset then ends the
        // old phone before the new one is made; assigning directly would have two devices on one
        // disk for a moment.
        Keep();
        phone.reset();
        phone = std::make_unique<OnlineDevice>(server.Port(), disk);
    }
    // Adds to lists held by the fixture, so what several runs produced can be searched together.
    void Keep() {
        phone->CollectSecrets(secrets);
        for (auto& line : phone->LogLines()) {
            logs.push_back(std::move(line));
        }
    }
    // Signs up from the anonymous session and remembers the account, as the register popup does.
    void SignUp() {
        Boot();
        phone->Raise(SetPlayerNameEvent("Jane", "it"));
        Settle();
        phone->Raise(RegisterDataEvent("Jane", kEmail, kPassword));
        // Expects exactly one sign-up on this phone, so a test calls SignUp once per phone.
        ASSERT_TRUE(StepUntil({phone.get()}, [&] { return phone->Events().signedUp == 1; }));
        phone->Auth().RememberAccount(kEmail, kPassword);
        Settle();
    }
};

TEST_F(Accounts, SignUpFromTheAnonymousSessionMovesIdentityNameAndInboxToTheNewAccount) {
    Boot();
    // Read before SignUp, which replaces the anonymous identity.
    const std::string anonymous = phone->UserId();
    SignUp();
    const std::string account = phone->UserId();
    EXPECT_NE(account, anonymous);
    EXPECT_EQ(phone->Preferences().GetString("PlayerId"), account);
    EXPECT_EQ(phone->Inbox().ListeningUserId(), account);
    EXPECT_EQ(phone->Preferences().GetString("PlayerName"), "Jane");
    EXPECT_EQ(phone->Preferences().GetString("Email"), kEmail);
    // The sign-up event of the analytics service goes out ungated.
    bool signUpLogged = false;
    for (const auto& e : phone->Services().Recorder()->Events()) {
        signUpLogged = signUpLogged || e.name == "sign_up";
    }
    EXPECT_TRUE(signUpLogged);
}

TEST_F(Accounts, TheRememberedAccountSignsInSilentlyAtTheNextStartWithoutAPasswordKept) {
    SignUp();
    const std::string account = phone->UserId();
    Restart();
    // No login event is raised here: the start-up alone must bring the account back.
    Boot();
    EXPECT_EQ(phone->UserId(), account);
    EXPECT_TRUE(phone->Auth().HasRememberedAccount());
    EXPECT_EQ(phone->Inbox().ListeningUserId(), account);
    const auto remembered = disk->credentials.Get(FirebaseAuthController::kRememberedSessionKey);
    ASSERT_TRUE(remembered.has_value());
    // What is kept is a session, and its text must not contain the password.
    EXPECT_EQ(remembered->find(kPassword), std::string::npos);
    EXPECT_FALSE(phone->Preferences().HasKey("Password"));
}

TEST_F(Accounts, ALegacyPasswordSignsInOnceAndIsDeletedAndSaved) {
    SignUp();
    const std::string account = phone->UserId();
    phone->Auth().SignOut();
    Settle();
    // The phone is ended before the preferences are edited, so that the next one finds the old
    // password at its start.
    phone.reset();
    // An earlier installation kept the password in the preferences.
    disk->preferences.SetString("Email", kEmail);
    disk->preferences.SetString("Password", kPassword);
    phone = std::make_unique<OnlineDevice>(server.Port(), disk);
    // Checked before any frame is stepped: the password goes as the device is made, not after the
    // sign-in succeeds.
    EXPECT_FALSE(disk->preferences.HasKey("Password"));
    Boot();
    EXPECT_EQ(phone->UserId(), account);
    EXPECT_TRUE(disk->credentials.Get(FirebaseAuthController::kRememberedSessionKey).has_value());
}

TEST_F(Accounts, SignOutForgetsTheAccountAndRevokesItsSession) {
    SignUp();
    // Copied now, because signing out deletes it from the disk and the end of the test still needs
    // it.
    const auto session = disk->credentials.Get(FirebaseAuthController::kRememberedSessionKey);
    ASSERT_TRUE(session.has_value());
    phone->Raise(SignOutEvent());
    Settle();
    EXPECT_FALSE(phone->Preferences().HasKey("Email"));
    EXPECT_FALSE(disk->credentials.Get(FirebaseAuthController::kRememberedSessionKey));
    EXPECT_FALSE(phone->Auth().HasRememberedAccount());
    // The kept session no longer signs anyone in.
    auto& auth = *phone->Services().Accounts();
    auto task = auth.SignInWithRefreshTokenAsync(*session);
    ASSERT_TRUE(StepUntil({phone.get()}, [&] { return task.IsDone(); }));
    // The task is finished but not successful, so the server refused the session and did not
    // merely leave it waiting.
    EXPECT_FALSE(task.IsCompletedSuccessfully());
}

TEST_F(Accounts, AWrongPasswordShowsTheServiceSentenceAndABadAddressItsTranslation) {
    SignUp();
    phone->Raise(SignOutEvent());
    Settle();
    phone->Raise(LoginDataEvent(kEmail, "wrong-password"));
    // Relies on the sign-up having raised no notification; otherwise this wait would end too
    // early.
    ASSERT_TRUE(StepUntil({phone.get()}, [&] { return !phone->Events().notifications.empty(); }));
    EXPECT_EQ(phone->Events().popups.back(), "PopupErrorMessage");
    // Without a colon, the text has no "type: message" prefix.
    EXPECT_EQ(phone->Events().notifications.back().find(':'), std::string::npos);
    phone->Raise(LoginDataEvent("not-an-address", "whatever1"));
    ASSERT_TRUE(
        StepUntil({phone.get()}, [&] { return phone->Events().notifications.size() == 2; }));
    EXPECT_EQ(phone->Events().notifications.back(), "The email address is badly formatted.");
    EXPECT_EQ(phone->Events().errorTexts.back(),
              Marrowgate::Helpers::StaticTexts().GetEmailFormatString());
}

TEST_F(Accounts, NoLogLineOfASessionCarriesATokenAPasswordOrAnUnmaskedAddress) {
    SignUp();
    phone->Raise(SignOutEvent());
    Settle();
    phone->Raise(LoginDataEvent(kEmail, kPassword));
    ASSERT_TRUE(StepUntil({phone.get()}, [&] { return phone->UserId() != ""; }));
    phone->Raise(ForgotDataEvent(kEmail));
    phone->Raise(CheckUniqueNameEvent("Jane"));
    Settle();
    Restart();
    Boot();
    Settle();
    Keep();
    std::istringstream server_lines(server.Logs());
    for (std::string line; std::getline(server_lines, line);) {
        logs.push_back(line);
    }
    // Without these two checks, empty lists would let the loop below pass while proving nothing.
    ASSERT_FALSE(secrets.empty());
    ASSERT_GT(logs.size(), 20u);
    for (const std::string& line : logs) {
        SCOPED_TRACE(line);
        for (const std::string& secret : secrets) {
            EXPECT_EQ(line.find(secret), std::string::npos);
            // The first twelve characters catch a token that was logged in shortened form. An
            // empty secret would be found in every line, so none may be collected.
            EXPECT_EQ(line.find(secret.substr(0, 12)), std::string::npos);
        }
        EXPECT_EQ(line.find(kPassword), std::string::npos);
        EXPECT_EQ(line.find(kEmail), std::string::npos);
        // Catches an address of which only the domain was masked.
        EXPECT_EQ(line.find("jane.doe@"), std::string::npos);
    }
}

TEST_F(Accounts, WithoutItsSetUpEveryOperationFailsCleanly) {
    // Set before the first frame, so the controller is never set up.
    phone->Events().signInOnStart = false;
    auto& auth = phone->Auth();
    ASSERT_FALSE(auth.IsSetUp());
    auth.SigninAnonymouslyAsync();
    auth.SigninWithEmailAsync(kEmail, kPassword);
    auth.CreateUserWithEmailAsync("Jane", kEmail, kPassword);
    auth.ForgotPasswordAsync(kEmail);
    auth.SignInWithRememberedAccount();
    auth.SignOut();
    // Six calls give five notifications, and they are there without a frame being stepped.
    EXPECT_EQ(phone->Events().notifications,
              std::vector<std::string>(5, "Authentication error occured."));
    EXPECT_EQ(auth.UserID(), "");
}

}  // namespace
