/*
 * Drives the account popups of the menu scene from the outside: naming a new account, signing in,
 * signing up, asking for a reset mail. Each test opens a popup by raising an event, fills fields
 * and taps buttons, then plays the service's part by raising the answer itself. Recorders on the
 * event bus show what the popups sent out, while labels, open popups and stored preferences show
 * what they made of the answers. Time moves only when a test steps it, so pauses and closing
 * popups need explicit steps.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/PopupEvents.h"
#include "menus/account/NewAccountFormPopup.h"
#include "tests/menus/EventRecorder.h"
#include "tests/menus/MenuFixture.h"

namespace {

using namespace Marrowgate::EventManagement::GameEvents;
using Marrowgate::EventManagement::ShowPopupOutOfQueueEvent;
using menutest::EventCounter;
using menutest::EventRecorder;

class AccountPopupsTest : public menutest::MenuFixture {
protected:
    // Starts the menu only when its scene is not active yet, so a test can open several popups in
    // a row without losing the state built up so far. The event goes through RaiseEvent and its
    // step, so the popup can be used when this returns.
    void Show(const char* popup) {
        if (ActiveScene() != "Menu") {
            StartMenuSeen();
        }
        RaiseEvent(ShowPopupOutOfQueueEvent(popup));
    }
    // The step after the raise lets the frame run in which popups open, close or redraw. Tests
    // that look at the screen after an event depend on it.
    void RaiseEvent(const Marrowgate::EventManagement::GameEvent& event) {
        test->Get<Marrowgate::EventManagement::EventManager>().Raise(event);
        test.Step();
    }
    engine::ui::InputField& Field(const char* name) {
        return *test.Find(name)->GetComponent<engine::ui::InputField>();
    }
    // Whether the open name form sees a signed-in user.
    void SignedIn(bool signedIn) {
        // Replaces the check on the form that is open now, so it must be called after Show. The
        // value is captured by copy and stays fixed for that form.
        test.Find("PopupNewAccountForm")->GetComponent<NewAccountFormPopup>()->isSignedIn =
            [signedIn] { return signedIn; };
    }
    bool CreateOn() {
        return test.Find("CreateButton")->GetComponent<engine::ui::Button>()->IsInteractable();
    }
};

TEST_F(AccountPopupsTest, NameCheckGoesOutOncePerPauseWithTheTrimmedName) {
    EventRecorder<CheckUniqueNameEvent> checks(test.Runtime());
    Show("PopupNewAccountForm");
    EXPECT_EQ(Label("Title"), "What's your name?");
    EXPECT_TRUE(checks.events.empty());
    Field("PlayerNameField").SetText("  An");
    EXPECT_EQ(Label("NameCheck"), "Searching");
    test.StepSeconds(1.0);
    Field("PlayerNameField").SetText("  Ana Li  ");
    test.StepSeconds(1.4);
    EXPECT_TRUE(checks.events.empty());
    test.StepSeconds(0.2);
    ASSERT_EQ(checks.events.size(), 1U);
    // Blanks at both ends are cut and the one inside the name stays. The first text, "An", is
    // never sent at all.
    EXPECT_EQ(checks.events[0].Username, "Ana Li");
    test.StepSeconds(3.0);
    // A name that has been checked is not checked again while it stays unedited.
    EXPECT_EQ(checks.events.size(), 1U);
}

TEST_F(AccountPopupsTest, OnlyBlanksNeverCheckAndCannotBeCreated) {
    EventCounter<CheckUniqueNameEvent> checks(test.Runtime());
    EventCounter<SetPlayerNameEvent> created(test.Runtime());
    Show("PopupNewAccountForm");
    Field("PlayerNameField").SetText("    ");
    // Longer than the pause that sends a check for a real name, so the missing check is due to the
    // blanks and not to the time.
    test.StepSeconds(2.0);
    EXPECT_EQ(checks.count, 0);
    // Even an answer that says the name is free must not let a blank name through. Together with
    // the direct click below it tries to get past the form with no check outstanding.
    test->Get<Marrowgate::EventManagement::EventManager>().Raise(UniqueNameResultEvent(true));
    test.Find("CreateButton")->GetComponent<engine::ui::Button>()->Click();
    EXPECT_EQ(created.count, 0);
}

// An answer may carry the name it is about or leave it empty. With "Ana" checked, "Ana" and an
// empty name both count, while "Anabel" is ignored and the form keeps searching. After an edit to
// "Anab" an empty name no longer counts, because it can only mean the earlier check.
TEST_F(AccountPopupsTest, AnAnswerCountsOnlyForTheNameItWasAbout) {
    struct Case {
        const char* name;
        bool editAfterCheck;
        const char* answeredName;
        bool unique;
        bool createOn;
        const char* caption;
    };
    const Case cases[] = {
        {"FreeName", false, "Ana", true, true, "Create User"},
        {"TakenName", false, "Ana", false, false, "Username is in use"},
        {"AnswerWithoutName", false, "", true, true, "Create User"},
        {"AnswerForAnotherName", false, "Anabel", true, false, "Searching"},
        {"AnswerAfterAnEdit", true, "", true, false, "Searching"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Show("PopupNewAccountForm");
        Field("PlayerNameField").SetText("Ana");
        // Just past the typing pause, so the check for "Ana" is out before the edit or the answer
        // arrives.
        test.StepSeconds(1.6);
        if (c.editAfterCheck) {
            Field("PlayerNameField").SetText("Anab");
        }
        RaiseEvent(UniqueNameResultEvent(c.unique, c.answeredName));
        EXPECT_EQ(CreateOn(), c.createOn);
        EXPECT_EQ(Label("NameCheck"), c.caption);
        // Closes the form and gives it a second to go, so the next case starts from a newly opened
        // form and not from this one's caption and button.
        test.Find("PopupNewAccountForm")->GetComponent<engine::ui::Popup>()->Hide();
        test.StepSeconds(1.0);
    }
}

// Runs the form twice. The first time no flag is picked, and the entry at index 0, "AR", is used.
// The second time the flag at index 13 is picked, which is "ES". Both the index and the name of
// the flag are stored.
TEST_F(AccountPopupsTest, CreateStoresTheFlagAndHandsTheNameOn) {
    EventRecorder<SetPlayerNameEvent> created(test.Runtime());
    Show("PopupNewAccountForm");
    SignedIn(true);
    Field("PlayerNameField").SetText(" Ana ");
    test.StepSeconds(1.6);
    RaiseEvent(UniqueNameResultEvent(true, "Ana"));
    Tap("CreateButton");
    ASSERT_EQ(created.events.size(), 1U);
    EXPECT_EQ(created.events[0].PlayerName, "Ana");
    EXPECT_EQ(created.events[0].Flag, "AR");
    EXPECT_EQ(preferences->GetInt("FlagId", -1), 0);
    EXPECT_EQ(preferences->GetString("FlagName", ""), "AR");
    EXPECT_EQ(OpenPopups("PopupNewAccountForm"), 0U);

    Show("PopupNewAccountForm");
    // Set again because the form was closed by the first run and has been opened anew.
    SignedIn(true);
    Tap("FlagButton");
    ASSERT_NE(test.Find("CountrySelect"), nullptr);
    engine::GameObject* flags = test.Find("Flags");
    // Child(13) needs at least 14 children, so this guards the access that follows.
    ASSERT_GT(flags->ChildCount(), 13U);
    flags->Child(13)->GetComponent<engine::ui::Button>()->Click();
    test.Step();
    EXPECT_EQ(test.Find("CountrySelect"), nullptr);
    Field("PlayerNameField").SetText("Bea");
    test.StepSeconds(1.6);
    RaiseEvent(UniqueNameResultEvent(true, "Bea"));
    Tap("CreateButton");
    // The recorder lives through both runs, so the second request is the last event and not the
    // first.
    EXPECT_EQ(created.events.back().Flag, "ES");
    EXPECT_EQ(preferences->GetInt("FlagId", -1), 13);
}

// The name is free and the button works, so the missing user is the one thing that stops the
// request. Nothing may be sent or stored then, and the form stays open beneath the error message
// so the player keeps the typed name.
TEST_F(AccountPopupsTest, WithoutASignedInUserCreateKeepsTheFormAndSaysWhy) {
    EventCounter<SetPlayerNameEvent> created(test.Runtime());
    Show("PopupNewAccountForm");
    SignedIn(false);
    Field("PlayerNameField").SetText("Ana");
    test.StepSeconds(1.6);
    RaiseEvent(UniqueNameResultEvent(true, "Ana"));
    Tap("CreateButton");
    EXPECT_EQ(created.count, 0);
    EXPECT_FALSE(preferences->HasKey("FlagName"));
    EXPECT_EQ(OpenPopups("PopupNewAccountForm"), 1U);
    EXPECT_EQ(OpenPopups("PopupErrorMessage"), 1U);
}

TEST_F(AccountPopupsTest, SignInFieldsAreCheckedBeforeAnythingGoesOut) {
    EventCounter<LoginDataEvent> logins(test.Runtime());
    Show("PopupLogin");
    EXPECT_EQ(Label("Header"), "LOGIN");
    EXPECT_EQ(Field("PasswordField").GetContentType(),
              engine::ui::InputField::ContentType::Password);
    Field("EmailField").SetText("a@b.c");
    Field("PasswordField").SetText("secret1");
    Tap("LoginButton");
    EXPECT_EQ(logins.count, 0);
    EXPECT_EQ(OpenPopups("PopupErrorMessage"), 0U);

    Field("EmailField").SetText("ana@b.c");
    Field("PasswordField").SetText("short");
    Tap("LoginButton");
    EXPECT_EQ(logins.count, 0);
    ASSERT_EQ(OpenPopups("PopupErrorMessage"), 1U);
    EXPECT_EQ(Label("ErrorMessage"), "Minimum of 6 characters is required.");
    Tap("OKButton");

    Field("PasswordField").SetText("secret1");
    Tap("LoginButton");
    EXPECT_EQ(logins.count, 1);
    EXPECT_EQ(OpenPopups("PopupLogin"), 1U);
}

// A sign-in can be reported without this popup having asked for it, so the name is stored only
// while a request from here is pending. The first report comes before any request and the second
// after the request has ended, and both leave the popup open.
TEST_F(AccountPopupsTest, ASignInIsRememberedOnlyWhenItAnswersThePopupsOwnRequest) {
    preferences->SetString("FlagName", "PT");
    EventRecorder<SetPlayerNameEvent> names(test.Runtime());
    Show("PopupLogin");
    RaiseEvent(SignedInUserEvent("Someone"));
    EXPECT_EQ(OpenPopups("PopupLogin"), 1U);
    EXPECT_FALSE(preferences->HasKey("PlayerName"));

    Field("EmailField").SetText("ana@b.c");
    Field("PasswordField").SetText("secret1");
    Tap("LoginButton");
    RaiseEvent(AuthenticationEndedEvent());
    RaiseEvent(SignedInUserEvent("Someone"));
    EXPECT_EQ(OpenPopups("PopupLogin"), 1U);

    Tap("LoginButton");
    // Editing a field while the request is out does not cancel it: the answer that follows still
    // closes the popup and stores the name.
    Field("PasswordField").SetText("edited!");
    RaiseEvent(SignedInUserEvent("Ana"));
    EXPECT_EQ(OpenPopups("PopupLogin"), 0U);
    EXPECT_EQ(preferences->GetString("PlayerName", ""), "Ana");
    // One event in total also proves that the two ignored reports sent none. Its flag comes from
    // the preference stored at the start.
    ASSERT_EQ(names.events.size(), 1U);
    EXPECT_EQ(names.events[0].Flag, "PT");
}

// Registration takes the user name from the stored preference, since the popup is only given mail
// and password. When the account exists, the popup signs in with the same two values and closes,
// so the player does not type them again.
TEST_F(AccountPopupsTest, SignUpSignsInWithTheNewAccountAndKeepsNoPassword) {
    preferences->SetString("PlayerName", "Ana");
    EventRecorder<RegisterDataEvent> registrations(test.Runtime());
    EventRecorder<LoginDataEvent> logins(test.Runtime());
    Show("PopupLogin");
    Tap("SignUpLink");
    EXPECT_EQ(OpenPopups("PopupRegister"), 1U);
    EXPECT_EQ(Label("Header"), "SIGN UP");
    Field("EmailField").SetText("ana@b.c");
    Field("PasswordField").SetText("secret1");
    Tap("RegisterButton");
    ASSERT_EQ(registrations.events.size(), 1U);
    EXPECT_EQ(registrations.events[0].Username, "Ana");
    RaiseEvent(SignedUpEvent());
    ASSERT_EQ(logins.events.size(), 1U);
    EXPECT_EQ(logins.events[0].UserEmail, "ana@b.c");
    EXPECT_EQ(logins.events[0].UserPassword, "secret1");
    EXPECT_EQ(OpenPopups("PopupRegister"), 0U);
    for (const char* key : {"Password", "password", "Email"}) {
        // Reads a missing key as empty text, so the check passes both when nothing is stored and
        // when something else is.
        EXPECT_NE(preferences->GetString(key, ""), "secret1") << key;
    }
}

TEST_F(AccountPopupsTest, ResetMailSaysCheckYourEmailUnlessTheNetworkFailed) {
    const std::pair<bool, const char*> cases[] = {
        {false, "Check your email"},
        {true,
         "Lost connection to the server. Please check your internet connection or try "
         "again later"}};
    for (const auto& [networkFailed, text] : cases) {
        SCOPED_TRACE(text);
        // Declared inside the loop so that each case starts with an empty record and the count of
        // one applies to that case alone.
        EventRecorder<ForgotDataEvent> requests(test.Runtime());
        Show("PopupLogin");
        Tap("ForgotLink");
        ASSERT_EQ(OpenPopups("PopupForgot"), 1U);
        Field("EmailField").SetText("x");
        Tap("SubmitButton");
        // The second tap comes while the first request is still unanswered and must not send
        // another. The text "x" reaches the service unchanged, so this popup does not judge the
        // form of an address.
        Tap("SubmitButton");
        ASSERT_EQ(requests.events.size(), 1U);
        EXPECT_EQ(requests.events[0].UserEmail, "x");
        EXPECT_EQ(OpenPopups("PopupErrorMessage"), 0U);
        RaiseEvent(ForgotResultEvent(networkFailed));
        EXPECT_EQ(OpenPopups("PopupForgot"), 0U);
        ASSERT_EQ(OpenPopups("PopupErrorMessage"), 1U);
        EXPECT_EQ(Label("ErrorMessage"), text);
        Tap("OKButton");
    }
}

TEST_F(AccountPopupsTest, EveryPopupHasItsTextsInEveryLanguage) {
    const char* languages[] = {"English", "German", "Spanish", "French", "Italian", "Portuguese"};
    const std::pair<const char*, std::vector<const char*>> popups[] = {
        {"PopupNewAccountForm", {"Title", "Explanation", "FlagText"}},
        {"PopupLogin", {"Header"}},
        {"PopupRegister", {"Header"}},
        {"PopupForgot", {"Header"}},
        {"PopupSignOut", {"Title"}},
        {"PopupSearchingPlayer", {}},
        {"PopupCreateMatch", {}},
    };
    std::map<std::string, std::set<std::string>> seen;
    for (const char* language : languages) {
        // Set before the menu is started, so the scene and its popups come up in this language.
        device->language = language;
        StartMenuSeen();
        for (const auto& [popup, labels] : popups) {
            SCOPED_TRACE(std::string(language) + " " + popup);
            RaiseEvent(ShowPopupOutOfQueueEvent(popup));
            ASSERT_EQ(OpenPopups(popup), 1U);
            for (const char* label : labels) {
                const std::string text = Label(label);
                EXPECT_FALSE(text.empty()) << label;
                // The popup's name is part of the key because "Header" appears in three popups,
                // whose texts would otherwise be mixed in one set.
                seen[std::string(popup) + label].insert(text);
            }
            EXPECT_FALSE(Caption("CancelButton").empty());
            test->Get<engine::ui::UiFramework>().OpenPopups(popup).front()->Hide();
            test.StepSeconds(0.5);
        }
    }
    for (const auto& [label, texts] : seen) {
        // Six languages may give five different texts, which leaves room for two languages that
        // share a word. A label stuck in one language would give a single text and fail.
        EXPECT_GE(texts.size(), 5U) << label;
    }
}

}  // namespace
