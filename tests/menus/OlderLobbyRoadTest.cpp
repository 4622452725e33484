/*
 * Follows the older menu's multiplayer button to the connection-error panel and back, since no
 * online service answers here. One shared walk serves a first press, a repeated press and the
 * return from an online table. The last test checks that the client on the kept carrier and the
 * overlay of the current visit point to each other.
 */
#include <gtest/gtest.h>

#include "foundation/events/SoundEvents.h"
#include "tests/menus/OlderLobbyFixture.h"

namespace {

using menutest::EventCounter;
using SfxEvent = Marrowgate::EventManagement::GameEvents::PlaySfxEvent;

class OlderLobbyRoadTest : public menutest::OlderLobbyFixture {
protected:
    // The multiplayer button's overlay, then the connection-error panel a frame later, then the
    // panel's button back to a working menu.
    void ExpectTheRoad(bool panelAlready = false) {
        ASSERT_TRUE(PictureOn("MultiPlayerGrey"));
        EXPECT_TRUE(PictureOn("LoadingIcon"));
        EXPECT_EQ(MainButtonsInteractable(), 0);
        EXPECT_FALSE(Carrier().singlePlayer);
        // After a plain click the panel must still be hidden; a caller that has already stepped a
        // frame passes true, because the panel is up by then.
        EXPECT_EQ(PictureOn("ConnectionErrorBackground"), panelAlready);

        test.Step();
        ASSERT_TRUE(PictureOn("ConnectionErrorBackground"));
        EXPECT_TRUE(test.LogContains("no online service answers"));

        ASSERT_TRUE(test.Tap("ConnectionErrorButton"));
        test.Step(2);
        EXPECT_TRUE(Carrier().returnFromSinglePlayer);
        EXPECT_FALSE(PictureOn("MultiPlayerGrey"));
        EXPECT_FALSE(PictureOn("ConnectionErrorBackground"));
        EXPECT_EQ(MainButtonsInteractable(), 4);
        // Three more frames would reveal a late answer that opened the panel again.
        test.Step(3);
        EXPECT_FALSE(PictureOn("ConnectionErrorBackground"));
    }
};

TEST_F(OlderLobbyRoadTest, TheMultiplayerButtonLeadsThroughTheConnectionErrorBackToTheMenu) {
    StartOlderMenu();
    // Registered after the start, so only sounds raised by the click are counted.
    EventCounter<SfxEvent> clicks(test.Runtime());
    Click("MultiPlayerButton");
    EXPECT_EQ(clicks.count, 1);
    ExpectTheRoad();
    // The menu works again: the same road once more.
    Click("MultiPlayerButton");
    ExpectTheRoad();
}

TEST_F(OlderLobbyRoadTest, LeavingAnOlderOnlineTableReopensTheOverlayOnTheSameRoad) {
    StartOlderMenu();
    // With both flags false the carrier looks as it does after an online table, so the next load
    // opens the overlay without a click.
    Carrier().returnFromSinglePlayer = false;
    Carrier().singlePlayer = false;
    test.LoadScene(zumbra::scenes::mainmenu::kSceneName);
    test.Step();
    ExpectTheRoad(true);
}

TEST_F(OlderLobbyRoadTest, TheMenusClientIsKeptOnTheCarrierAndWiredToEachVisitsOverlay) {
    StartOlderMenu();
    auto* client =
        test.Find(MainMenu_PersistantObject::objectName)->GetComponent<MenuPlayFab_Controller>();
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(client->multiPlayerLoading_Controller.Get(), &Overlay());
    EXPECT_EQ(Overlay().MenuPlayFab_Controller.Get(), client);
    // The second load brings a new overlay while the carrier is kept, so both pointers have to be
    // wired again.
    StartOlderMenu();
    EXPECT_EQ(client->multiPlayerLoading_Controller.Get(), &Overlay());
    EXPECT_EQ(Overlay().MenuPlayFab_Controller.Get(), client);
}

}  // namespace
