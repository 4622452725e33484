/*
 * Checks the form that creates an account in the older lobby: which names reach the client, when
 * its buttons react, where it slides, and how long the error banner stays. The tests start with a
 * recording client, then drive the overlay by calling its callbacks and routines directly.
 * Simulated time has to be stepped before positions or flags are read, because the form and the
 * banner move over time.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/Label.h"
#include "foundation/events/SoundEvents.h"
#include "tests/menus/OlderLobbyFixture.h"

namespace {

using menutest::EventCounter;
using SfxEvent = Marrowgate::EventManagement::GameEvents::PlaySfxEvent;

class OlderNewAccountFormTest : public menutest::OlderLobbyFixture {
protected:
    // Plays the client's reply that no account exists, then lets a second pass so that the slide
    // is over before a test clicks. It has to return void, because the fatal gtest assertions only
    // compile in such functions.
    void ShowForm() {
        Overlay().CheckIfAccountExistsCallback(false);
        test.StepSeconds(1.0);
        ASSERT_TRUE(Overlay().isFormForNewAccountShown);
    }
    void Type(const std::string& name) { Overlay().displayNameInputField->SetText(name); }
    [[nodiscard]] float FormY() { return test.Find("NewAccountForm")->Transform().Position().y; }
    [[nodiscard]] float BannerY() { return test.Find("ErrorMessage")->Transform().Position().y; }
    [[nodiscard]] std::string BannerText() {
        return test.Find("ErrorMessageText")->GetComponent<engine::ui::Label>()->Text();
    }
    // Matches on the start of the entry because the recorded calls carry their arguments after the
    // name, as in "CreateNewAccount somebody".
    [[nodiscard]] int Calls(const std::vector<std::string>& calls, std::string_view prefix) {
        return static_cast<int>(std::count_if(
            calls.begin(), calls.end(), [prefix](const auto& c) { return c.starts_with(prefix); }));
    }
};

TEST_F(OlderNewAccountFormTest, NamesOfThreeToThirteenUnitsGoToTheClientOthersShowTheBanner) {
    struct Case {
        const char* name;
        bool accepted;
    };
    // The limits are tried from both sides: 2 is refused, 3 passes, 13 passes, 14 is refused. The
    // two long names begin with a letter that takes two bytes in UTF-8, so the accepted one has 13
    // units but 14 bytes, and a check that counted bytes would refuse it. The literals are split
    // after that letter because the following b, c, d, e and f would otherwise be read as part of
    // the hex escape.
    const Case cases[] = {{"ab", false},
                          {"abc", true},
                          {"\xC3\xB1"
                           "bcdefghijklm",
                           true},
                          {"\xC3\xB1"
                           "bcdefghijklmn",
                           false}};
    auto& analytics = InstallCloud();
    auto& client = StartWithRecordingClient();
    test.Step(2);
    std::size_t created = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the client's calls are cleared for each name. The analytics events pile up over the
        // loop, which is why they are compared with the running total in created.
        client.calls.clear();
        ShowForm();
        Type(c.name);
        Click("NewAccountFormCreate");
        test.StepSeconds(1.0);
        EXPECT_EQ(Calls(client.calls, "CreateNewAccount"), c.accepted ? 1 : 0);
        EXPECT_EQ(Overlay().isFormForNewAccountShown, !c.accepted);
        EXPECT_EQ(Overlay().isErrorMessageShown, !c.accepted);
        // Refused names are counted as created too.
        EXPECT_EQ(
            std::count_if(analytics.events.begin(), analytics.events.end(),
                          [](const auto& e) { return e.name == "Created multiplayer account"; }),
            static_cast<std::ptrdiff_t>(++created));
        // A refusal leaves the form open, so it is cancelled by hand before the next name. The six
        // seconds outlast the banner's whole run, so the next case does not start with an old
        // banner.
        if (!c.accepted) {
            EXPECT_EQ(BannerText(), "The username must have 3 to 13 letters.");
            test.StepSeconds(6.0);
            Click("NewAccountFormCancel");
            test.StepSeconds(1.0);
        }
        EXPECT_FALSE(Overlay().isFormForNewAccountShown);
    }
}

TEST_F(OlderNewAccountFormTest, TapsWhileTheFormIsHiddenOrSlidingDoNothing) {
    auto& client = StartWithRecordingClient();
    EventCounter<SfxEvent> clicks(test.Runtime());
    // The name is a valid one, so the zero counts below come from the hidden form and not from a
    // refusal.
    Type("somebody");
    Click("NewAccountFormCreate");
    Click("NewAccountFormCancel");
    test.Step();
    EXPECT_EQ(clicks.count, 0);
    EXPECT_EQ(Calls(client.calls, "CreateNewAccount"), 0);

    ShowForm();
    Click("NewAccountFormCreate");
    // The second click comes before any time has passed and the cancel one step later, while the
    // form is sliding out. One sound in total shows that both were ignored.
    Click("NewAccountFormCreate");
    test.Step();
    Click("NewAccountFormCancel");
    test.StepSeconds(1.0);
    EXPECT_EQ(clicks.count, 1);
    EXPECT_EQ(Calls(client.calls, "CreateNewAccount somebody"), 1);
    EXPECT_FALSE(Overlay().isFormForNewAccountShown);
    EXPECT_NEAR(FormY(), Overlay().FormRestingPlace().y, 1e-4);
}

TEST_F(OlderNewAccountFormTest, CancelParksTheFormAndHidesTheOverlay) {
    auto& client = StartWithRecordingClient();
    Overlay().SetShown(true);
    EXPECT_EQ(Calls(client.calls, "CheckIfAccountExists"), 1);
    EXPECT_FALSE(PictureOn("NewAccountFormBackground"));  // parked, so not drawn
    ShowForm();
    EXPECT_NEAR(FormY(), Overlay().FormShownPlace().y, 1e-4);
    EXPECT_TRUE(PictureOn("NewAccountFormBackground"));
    // Its parts sit on the form, centred on the background.
    EXPECT_NEAR(test.Find("NewAccountFormBackground")->Transform().Position().x,
                Overlay().FormShownPlace().x, 1e-4);
    EXPECT_NEAR(test.Find("NewAccountFormCreate")->Transform().Position().x,
                Overlay().FormShownPlace().x, 1e-4);
    Click("NewAccountFormCancel");
    test.StepSeconds(1.0);
    EXPECT_NEAR(FormY(), Overlay().FormRestingPlace().y, 1e-4);
    EXPECT_FALSE(PictureOn("NewAccountFormBackground"));
    EXPECT_FALSE(PictureOn("MultiPlayerGrey"));
    EXPECT_EQ(MainButtonsInteractable(), 4);
}

// The second text arrives at 2.0 s and the checks fall at 5.6 s and 5.9 s, on either side of the
// end at 5.75 s. Had the second text restarted the hold, the banner would still be up at 5.9 s.
TEST_F(OlderNewAccountFormTest, ASecondBannerTextKeepsTheRunningHold) {
    StartWithRecordingClient();
    const float parked = BannerY();
    EXPECT_FALSE(PictureOn("ErrorMessage"));
    Overlay().StartRoutine(Overlay().ShowErrorMessageRoutine("first", false));
    test.StepSeconds(2.0);
    EXPECT_LT(BannerY(), parked);
    EXPECT_TRUE(PictureOn("ErrorMessage"));
    Overlay().StartRoutine(Overlay().ShowErrorMessageRoutine("second", false));
    EXPECT_EQ(BannerText(), "second");
    // 0.375 s in, 5 s held, 0.375 s out: back by 5.75 s from the first text.
    test.StepSeconds(3.6);
    EXPECT_TRUE(Overlay().isErrorMessageShown);
    test.StepSeconds(0.3);
    EXPECT_FALSE(Overlay().isErrorMessageShown);
    EXPECT_NEAR(BannerY(), parked, 1e-4);
    EXPECT_FALSE(PictureOn("ErrorMessage"));
}

}  // namespace
