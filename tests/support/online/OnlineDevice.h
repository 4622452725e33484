#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/cloud/ServerCloudServices.h"
#include "backends/desktop/CurlHttpClient.h"
#include "backends/headless/HeadlessRuntime.h"
#include "engine/Component.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/AccountEvents.h"
#include "foundation/events/CloudEvents.h"
#include "foundation/events/LobbyEvents.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "foundation/events/PopupEvents.h"
#include "online/FirebaseAuthController.h"
#include "online/FirebaseMultiplayerController.h"
#include "online/NetworkingController.h"
#include "online/RetrieveController.h"
#include "platform/MemoryCredentialStore.h"
#include "platform/MemoryPreferencesStore.h"

namespace onlinetest {

// What one device keeps between its runs: its preferences and its protected credentials.
struct DeviceDisk {
    platform::MemoryPreferencesStore preferences;
    platform::MemoryCredentialStore credentials;
};

// Records what the online layer raised, on a kept object; stands in for the main menu by
// answering FirebaseInitializedEvent with SignInEvent, as the menu does.
class Recorder final : public engine::Component {
public:
    bool signInOnStart = true;
    int signedIn = 0;
    int signedUp = 0;
    int initialized = 0;
    int connected = 0;
    int timeouts = 0;
    int rematchOffers = 0;
    int startingRematch = 0;
    std::vector<std::string> signedInUsers;
    std::vector<std::string> notifications;
    std::vector<std::string> popups;
    std::vector<std::string> hidden;
    std::vector<std::string> errorTexts;
    std::vector<std::string> enemyNames;
    std::vector<std::string> deviceTokens;
    std::vector<std::optional<bool>> uniqueNames;
    std::vector<Marrowgate::EventManagement::GameEvents::OpponentFoundEvent> matchStarts;
    std::optional<std::vector<Marrowgate::Domain::MatchRequests>> matchList;
    std::optional<Marrowgate::EventManagement::GameEvents::LeaderboardPlayersEvent> leaderboard;

    void OnInitialized(const Marrowgate::EventManagement::GameEvents::FirebaseInitializedEvent&);
    void OnConnected(const Marrowgate::EventManagement::GameEvents::FirebaseUtilInitializedEvent&);
    void OnSignedIn(const Marrowgate::EventManagement::GameEvents::SignedInEvent&);
    void OnSignedInUser(const Marrowgate::EventManagement::GameEvents::SignedInUserEvent& e);
    void OnSignedUp(const Marrowgate::EventManagement::GameEvents::SignedUpEvent&);
    void OnNotification(const Marrowgate::EventManagement::GameEvents::CreateNotificationEvent& e);
    void OnShow(const Marrowgate::EventManagement::ShowPopupOutOfQueueEvent& e);
    void OnHide(const Marrowgate::EventManagement::HidePopupEvent& e);
    void OnError(const Marrowgate::EventManagement::GameEvents::SetErrorMessageEvent& e);
    void OnEnemyName(const Marrowgate::EventManagement::GameEvents::SetEnemyNameTextEvent& e);
    void OnDeviceId(const Marrowgate::EventManagement::GameEvents::SignInWithDeviceIdEvent& e);
    void OnUnique(const Marrowgate::EventManagement::GameEvents::UniqueNameResultEvent& e);
    void OnMatchStart(const Marrowgate::EventManagement::GameEvents::OpponentFoundEvent& e);
    void OnMatchList(const Marrowgate::EventManagement::GameEvents::MatchListEvent& e);
    void OnLeaderboard(const Marrowgate::EventManagement::GameEvents::LeaderboardPlayersEvent& e);
    void OnTimeout(const Marrowgate::EventManagement::GameEvents::MatchTimeOutEvent&);
    void OnRematchOffer(const Marrowgate::EventManagement::GameEvents::RematchOfferedEvent&);
    void OnStartingRematch(const Marrowgate::EventManagement::GameEvents::StartingRematchEvent&);

protected:
    void BecameActive() override;
    void BecameInactive() override;

private:
    template <class Each>
    void Listeners(Each&& each);
};

// The online table of the test scene "Game": takes deals and moves, says when it listens, and
// holds the card objects that moves name.
class TestTable final : public engine::Component {
public:
    std::vector<Marrowgate::EventManagement::GameEvents::SetGameCardsEvent> deals;
    std::vector<std::string> moves;
    std::function<void(const std::string&)> onMove;

    void OnDeal(const Marrowgate::EventManagement::GameEvents::SetGameCardsEvent& e);
    void OnMove(const Marrowgate::EventManagement::OpponentSelectedCardsEvent& e);

protected:
    void BecameActive() override;
    void BecameInactive() override;
};

// One phone: a headless runtime with the real online layer over the cloud services of a
// zumbra-server on loopback, its own disk, and the scenes "Menu" (empty) and "Game" (a test table
// and the cards "Card_0_1" … "Card_3_10").
class OnlineDevice {
public:
    // `gameScene` builds "Game" instead of the test table (with the UI and the generated art).
    OnlineDevice(std::uint16_t port,
                 std::shared_ptr<DeviceDisk> disk = std::make_shared<DeviceDisk>(),
                 std::function<void(engine::Scene&)> gameScene = {});
    ~OnlineDevice();
    OnlineDevice(const OnlineDevice&) = delete;
    OnlineDevice& operator=(const OnlineDevice&) = delete;

    engine::Runtime& Runtime() { return headless_.Runtime(); }
    backends::headless::HeadlessRuntime& Headless() { return headless_; }
    void Step();
    void MakeCurrent() { headless_.Runtime().MakeCurrent(); }
    void Raise(const Marrowgate::EventManagement::GameEvent& event);

    Recorder& Events() { return *recorder_; }
    TestTable* Table();
    Marrowgate::Controllers::FirebaseMultiplayerController& Coordinator();
    Marrowgate::Controllers::NetworkingController& Client();
    Marrowgate::Controllers::FirebaseControllers::FirebaseAuthController& Auth();
    Marrowgate::Controllers::FirebaseControllers::RetrieveController& Inbox();
    platform::PreferencesStore& Preferences() { return disk_->preferences; }
    platform::CredentialStore& Credentials() { return disk_->credentials; }
    const std::shared_ptr<DeviceDisk>& Disk() const { return disk_; }
    backends::cloud::ServerCloudServices& Services();
    [[nodiscard]] std::string UserId();
    [[nodiscard]] std::string ActiveScene() { return Runtime().Scenes().ActiveSceneName(); }
    // The card object of that name on the test table, as the online table hands it over.
    engine::Handle<engine::Component> Card(const std::string& name);

    // Every secret the device held so far (id and refresh tokens, the push token), collected for
    // the log scan.
    void CollectSecrets(std::vector<std::string>& secrets);
    [[nodiscard]] std::vector<std::string> LogLines() const;
    // No request of the app or of its cloud services is on its way.
    [[nodiscard]] bool Idle();
    // Blocks until a transfer of this device moves on, at most `limit` (no busy waiting).
    void WaitForNetwork(std::chrono::milliseconds limit);

private:
    std::shared_ptr<DeviceDisk> disk_;
    backends::headless::HeadlessRuntime headless_;
    backends::desktop::CurlHttpClient* http_ = nullptr;
    Recorder* recorder_ = nullptr;
};

// Steps every device in turn until `done` holds or `limit` of real time has passed.
bool StepUntil(const std::vector<OnlineDevice*>& devices, const std::function<bool()>& done,
               std::chrono::milliseconds limit = std::chrono::seconds(10));
// Steps them for a number of frames (game time passes by the frame time each).
void StepFrames(const std::vector<OnlineDevice*>& devices, int frames);

}  // namespace onlinetest
