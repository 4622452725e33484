/*
 * Drives the older lobby into each state worth a picture, then draws the current frame offscreen
 * and saves it as a PNG. A test starts the menu, brings up its screen through clicks or direct
 * controller calls, steps time so the screen can settle, and calls Shoot. Assertions before some
 * pictures stop the test when the wanted state was not reached.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/ui/UiDevices.h"
#include "menus/olderonline/MultiPlayerMenuSearchPlayer_Controller.h"
#include "menus/olderonline/RandomPlayerSearch_Controller.h"
#include "tests/menus/OlderLobbyFixture.h"

namespace {

namespace fs = std::filesystem;

// A missing font is reported with ADD_FAILURE because the ASSERT macros cannot be used in a
// function that returns a value; the test is marked failed and gets an empty set of files.
backends::sdl::FontFiles Fonts() {
    auto found = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    if (const auto* message = std::get_if<std::string>(&found)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<backends::sdl::FontFiles>(found);
}

// SDL and its fonts, made before the lobby's runtime and closed after it, which holds the fonts.
struct Drawing {
    // Declared before the fonts, so it is made first and destroyed after them.
    backends::sdl::SdlLibrary library{backends::sdl::SdlLibrary::Core};
    std::shared_ptr<backends::sdl::SdlFonts> fonts =
        std::make_shared<backends::sdl::SdlFonts>(Fonts());
};

// The older lobby's screens at 540 × 960, drawn offscreen into PNG files under the build folder,
// one set per language. The screens behind the overlay are reached through the client's answer
// operations, as a service would answer.
class OlderLobbyScreenshot : private Drawing,
                             public menutest::OlderLobbyFixture,
                             public ::testing::WithParamInterface<const char*> {
protected:
    // Runs before the test body starts any menu, so the fonts' measurer and the language are in
    // place when the screens are built.
    OlderLobbyScreenshot() {
        fs::create_directories(folder_);
        test->Get<engine::ui::UiDevices>().SetMeasurer(fonts);
        device->language = GetParam();
    }

    // The language is part of the name, as in "older_overlay_English.png", so the runs do not
    // overwrite each other. SavePng gives an error text on failure and nothing on success.
    void Shoot(const std::string& screen) {
        const fs::path file = folder_ / (screen + "_" + GetParam() + ".png");
        engine::ui::BuildFrame(test.Runtime(), list_);
        renderer_.Render(list_);
        EXPECT_EQ(renderer_.SavePng(file), std::nullopt);
        EXPECT_TRUE(fs::exists(file));
    }

    menutest::RecordingOlderClient& StartWithTheOverview() {
        auto& client = StartWithRecordingClient();
        client.playerPlayFabId = "me";
        BuildOverview(menutest::FixtureGames());
        test.StepSeconds(2.0);
        return client;
    }

    fs::path folder_ = ZUMBRA_SCREENSHOT_DIR;
    // Takes the fonts from the Drawing base, which is complete before this member is made.
    backends::sdl::OffscreenRenderer renderer_{540, 960, *fonts, ZUMBRA_DEFAULT_ASSET_DIR};
    platform::DrawList list_;
};

// A client that never answers keeps the overlay up.
TEST_P(OlderLobbyScreenshot, TheOverlay) {
    StartWithRecordingClient();
    Click("MultiPlayerButton");
    test.StepSeconds(0.5);
    Shoot("older_overlay");
}

// The shipped client: the connection-error panel over the menu a frame after the overlay.
TEST_P(OlderLobbyScreenshot, TheConnectionErrorPanelOverTheMenu) {
    StartOlderMenu();
    Click("MultiPlayerButton");
    test.StepSeconds(1.0);
    ASSERT_TRUE(PictureOn("ConnectionErrorBackground"));
    Shoot("older_connection_error");
}

TEST_P(OlderLobbyScreenshot, TheNewAccountFormWithItsBanner) {
    StartWithRecordingClient();
    Overlay().SetShown(true);
    // Plays the service's answer that no account exists, which leads to the form.
    Overlay().CheckIfAccountExistsCallback(false);
    test.StepSeconds(1.0);
    Overlay().displayNameInputField->SetText("ab");
    Click("NewAccountFormCreate");
    test.StepSeconds(1.0);
    // The name "ab" has to be refused for the banner to show.
    ASSERT_TRUE(Overlay().isErrorMessageShown);
    Shoot("older_new_account_form");
}

TEST_P(OlderLobbyScreenshot, TheOverviewWithOpenWaitingAndFinishedRows) {
    StartWithTheOverview();
    ASSERT_EQ(Overview().gameRows.size(), 5u);
    Shoot("older_overview");
}

TEST_P(OlderLobbyScreenshot, ASearchResult) {
    StartWithTheOverview();
    auto& search =
        *Box(Overview().playerSearchButton).GetComponent<MultiPlayerMenuSearchPlayer_Controller>();
    search.show(true);
    test.StepSeconds(1.0);
    Overview().inputField->SetText("Bea");
    search.searchForPlayer(false);
    test.Step();
    // Stands for the service's answer, so it comes after the search has been started.
    search.showPlayerFound("Bea");
    test.StepSeconds(0.5);
    Shoot("older_search_result");
}

TEST_P(OlderLobbyScreenshot, TheRandomPanelSearchingThenFound) {
    StartWithTheOverview();
    ASSERT_TRUE(test.Tap("RandomPlayerSearchButtonBackground"));
    test.StepSeconds(0.5);
    Shoot("older_random_searching");
    auto& random =
        *Box(Overview().randomPlayerSearchButton).GetComponent<RandomPlayerSearch_Controller>();
    // Two seconds after the tap in all, the answer arrives and the second picture is taken from
    // the same run.
    test.StepSeconds(1.5);
    random.showRandomPlayerFound(true, "Bea");
    test.StepSeconds(0.5);
    Shoot("older_random_found");
}

// Each of the six tests runs once per language, which makes 14 pictures. The parameter also ends
// the test's name, so it must hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Languages, OlderLobbyScreenshot, ::testing::Values("English", "Spanish"),
                         [](const auto& language) { return std::string(language.param); });

}  // namespace
