/*
 * Checks that the event bus delivers each event class to its own listener and that event
 * constructors fill their fields in the expected order. Deliver subscribes one shared Recorder to
 * a class and stores a closure that raises such an event. The closures run only after all classes
 * are subscribed, so a wrongly routed event would find a listener to reveal it. The second test
 * builds events directly, without a bus.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeindex>
#include <vector>

#include "foundation/bus/EventManager.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/AdvertEvents.h"
#include "foundation/events/CloudEvents.h"
#include "foundation/events/InboxEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/events/MenuEvents.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/PopupEvents.h"
#include "foundation/events/SoundEvents.h"
#include "foundation/events/TableEvents.h"

namespace {

namespace EM = Marrowgate::EventManagement;
namespace GE = Marrowgate::EventManagement::GameEvents;

// One listener per event class, each recording the class it heard.
struct Recorder {
    // Kept in order of arrival with repeats, so an event delivered twice leaves two entries.
    std::vector<std::type_index> heard;

    // Each T gives a separate member function, and it records its own T, so the entry tells which
    // subscription was called.
    template <class T>
    void Handler(const T&) {
        heard.emplace_back(typeid(T));
    }
};

class EventClassesTest : public ::testing::Test {
protected:
    // Nothing is raised here. The call only subscribes the recorder to T and keeps the raise for
    // later.
    template <class T, class... Args>
    void Deliver(Args&&... args) {
        bus.AddListener(EM::Listener<&Recorder::Handler<T>>(&recorder));
        const std::type_index type = typeid(T);
        // The event is built now and lives inside the closure, so the arguments need not outlast
        // this call. std::function hides the different event types behind one signature and needs
        // T to be copyable.
        raises.emplace_back(type,
                            [this, event = T(std::forward<Args>(args)...)] { bus.Raise(event); });
    }

    EM::EventManager bus;
    Recorder recorder;
    // The type stored beside each closure is the expected result when that closure runs.
    std::vector<std::pair<std::type_index, std::function<void()>>> raises;
};

TEST_F(EventClassesTest, EachOfTheSixtyFourClassesReachesOnlyItsOwnListener) {
    // The arguments are only fillers, since this test looks at the class of an event and not at
    // its contents.
    Deliver<GE::AuthenticationEndedEvent>();
    Deliver<GE::AuthenticationStartedEvent>();
    Deliver<GE::SignInAnonymouslyEvent>();
    Deliver<GE::SignInWithDeviceIdEvent>("x");
    Deliver<GE::SignOutEvent>();
    Deliver<GE::SignOutWithDeviceIdEvent>("x");
    Deliver<GE::SignedInEvent>();
    Deliver<GE::SignedInUserEvent>("x");
    Deliver<GE::SignedUpEvent>();
    Deliver<GE::SigninWithEmailEvent>("x", "x");
    Deliver<GE::SigninWithFacebookEvent>();
    Deliver<GE::SigninWithGoogleEvent>();
    Deliver<GE::CreateNotificationEvent>("x");
    Deliver<GE::ForgotDataEvent>("x");
    Deliver<GE::LoginDataEvent>("x", "x");
    Deliver<GE::CheckUniqueNameEvent>("x");
    Deliver<GE::SetPlayerNameEvent>("x", "x");
    Deliver<GE::SignInEvent>();
    Deliver<GE::RegisterDataEvent>("x", "x", "x");
    Deliver<GE::UniqueNameResultEvent>(true);
    Deliver<GE::CloseQuorvexAdEvent>(true);
    Deliver<GE::RequestBannerEvent>();
    Deliver<GE::ShowInterstitialEvent>();
    Deliver<GE::HideBannerEvent>();
    Deliver<GE::FirebaseInitializedEvent>();
    Deliver<GE::FirebaseUtilInitializedEvent>();
    Deliver<GE::CheckIsConnectedEvent>();
    Deliver<GE::RestartListeningEvent>("x");
    Deliver<GE::StartListeningEvent>("x");
    Deliver<EM::CancelGameEvent>();
    Deliver<GE::CancelMatchEvent>();
    Deliver<GE::CreateMatchEvent>();
    Deliver<GE::GetMatchListEvent>();
    // The vector types are spelled out because a bare braced list cannot be deduced for the
    // forwarded arguments.
    Deliver<GE::LeaderboardPlayersEvent>(std::vector<std::string>{"a"},
                                         std::vector<std::string>{"a"},
                                         std::vector<std::string>{"a"});
    Deliver<GE::MatchListEvent>(std::vector<Marrowgate::Domain::MatchRequests>{});
    Deliver<GE::SearchRandomOpponentEvent>();
    Deliver<GE::StartMatchEvent>("x");
    Deliver<GE::MultiplayerClickedEvent>();
    Deliver<GE::ShowOptionsEvent>();
    Deliver<EM::OpponentSelectedCardsEvent>("x");
    Deliver<GE::MatchTimeOutEvent>();
    Deliver<GE::OpponentFoundEvent>("x", "x");
    Deliver<GE::RematchOfferedEvent>();
    Deliver<GE::SendDeckCardsEvent>("x", "x", "x");
    Deliver<GE::SendMoveEvent>(std::vector<engine::Handle<engine::Component>>{});
    Deliver<GE::SetEnemyNameTextEvent>("x");
    Deliver<GE::SetGameCardsEvent>("x", "x", "x");
    Deliver<GE::SetTimeoutPopupEvent>(true, 1.0F, 1.0F, 1.0F);
    Deliver<GE::ShowConnectionErrorEvent>();
    Deliver<GE::StartingRematchEvent>();
    Deliver<EM::HidePopupEvent>("x");
    Deliver<EM::ResetPopupQueueEvent>();
    Deliver<EM::ShowPopupInQueueEvent>(true);
    Deliver<EM::ShowPopupOutOfQueueEvent>("x");
    Deliver<EM::ShowPopupQueueEvent>(std::vector<std::string>{"a"});
    Deliver<GE::SetErrorMessageEvent>("x");
    Deliver<GE::PlaySfxEvent>(Marrowgate::Enums::SfxType::Coin);
    Deliver<GE::PlaySoundEvent>(nullptr, 1.0F, nullptr, true);
    Deliver<GE::SoundSettingsChangedEvent>();
    Deliver<GE::AnnouncementBannerEvent>("x", "x", 1.0F, 1.0F, 1.0F);
    Deliver<GE::ZumbraBannerEvent>(1.0F, 1.0F, 1.0F);
    Deliver<GE::BackButtonClickedEvent>();
    Deliver<GE::RematchButtonClickedEvent>();
    Deliver<GE::SetFinishFormEvent>("x", "x", 1.0F, true, 1.0F, 1.0F, 1.0F);
    // Adding or removing a Deliver line means changing this number too, or the test stops before
    // raising anything.
    ASSERT_EQ(raises.size(), 64U);
    for (const auto& [type, raise] : raises) {
        SCOPED_TRACE(type.name());
        // Without clearing, the entries of earlier events would pile up and spoil the comparison.
        recorder.heard.clear();
        raise();
        // Comparing with a one-element vector checks at once that the event was heard, that it was
        // heard once, and that no other class's handler heard it.
        EXPECT_EQ(recorder.heard, std::vector<std::type_index>{type});
    }
}

// Neighbouring parameters often share a type, so a swapped pair would still compile. Giving them
// different values makes a swap visible: the three heights and positions here are 1, 2 and 3.
TEST(EventClasses, ConstructorsSetTheFieldsInTheirListedOrder) {
    const GE::SetFinishFormEvent finish("Ana", "11 : 7", 0.25F, true, 1.0F, 2.0F, 3.0F);
    EXPECT_EQ(finish.EnemyName, "Ana");
    EXPECT_EQ(finish.Points, "11 : 7");
    EXPECT_FLOAT_EQ(finish.PopupPosition, 0.25F);
    EXPECT_TRUE(finish.IsWin);
    EXPECT_FLOAT_EQ(finish.EnemyAreaHeight, 1.0F);
    EXPECT_FLOAT_EQ(finish.PlayerAreaHeight, 2.0F);
    EXPECT_FLOAT_EQ(finish.SafeAreaPositionY, 3.0F);

    const GE::AnnouncementBannerEvent banner("Game 2", "Round 3", 4.0F, 5.0F, 6.0F);
    EXPECT_EQ(banner.GameLabel, "Game 2");
    EXPECT_EQ(banner.RoundLabel, "Round 3");
    EXPECT_FLOAT_EQ(banner.EnemyAreaHeight, 4.0F);
    EXPECT_FLOAT_EQ(banner.SafeAreaPositionY, 6.0F);

    // The 8 is the middle one of three floats, so a shift by one place in either direction would
    // show as 7 or 9.
    const GE::SetTimeoutPopupEvent timeout(false, 7.0F, 8.0F, 9.0F);
    EXPECT_FALSE(timeout.EnemyLostConnection);
    EXPECT_FLOAT_EQ(timeout.PlayerAreaHeight, 8.0F);

    // Three strings in a row: a wrong order would put the password into a field meant for the name
    // or the address.
    const GE::RegisterDataEvent account("ana", "ana@example.com", "secret1");
    EXPECT_EQ(account.Username, "ana");
    EXPECT_EQ(account.UserEmail, "ana@example.com");
    EXPECT_EQ(account.UserPassword, "secret1");

    // The order is the deck, then the opponent's cards, then the player's. Both hands have three
    // cards, so only the distinct numbers tell them apart.
    const GE::SendDeckCardsEvent deal("1,2,3,4", "5,6,7", "8,9,10");
    EXPECT_EQ(deal.DeckCards, "1,2,3,4");
    EXPECT_EQ(deal.OpponentCards, "5,6,7");
    EXPECT_EQ(deal.PlayerCards, "8,9,10");

    const GE::OpponentFoundEvent found("master", "opponent");
    EXPECT_EQ(found.MasterId, "master");
    EXPECT_EQ(found.OpponentId, "opponent");

    // Braced lists work here because the constructor is called directly and its parameter types
    // are known.
    const GE::LeaderboardPlayersEvent leaderboard({"p"}, {"3"}, {"es"});
    EXPECT_EQ(leaderboard.PlayerIds.front(), "p");
    EXPECT_EQ(leaderboard.Wins.front(), "3");
    EXPECT_EQ(leaderboard.Flags.front(), "es");

    // This class gives its text through a method, unlike the fields read above.
    EXPECT_EQ(GE::CreateNotificationEvent("Wrong password").Text(), "Wrong password");
}

}  // namespace
