/*
 * Runs a headless game client against a server on loopback and lets a test drive it frame by
 * frame. The constructor fills the runtime with stores backed by the device's disk, an HTTP client
 * and cloud services, then installs the online layer and loads "Menu". Events raised on the bus
 * are noted by Recorder, which outlives scene changes, and by TestTable, which comes with the
 * default "Game" scene; tests read their fields. Several devices can live in one process, so calls
 * that go through a static Instance() first make their own runtime current.
 */
#include "tests/support/online/OnlineDevice.h"

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/ui/FrameDrawing.h"
#include "online/FirebaseUtil.h"
#include "online/OnlineInstaller.h"

namespace onlinetest {

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::Listener;
using namespace Marrowgate::EventManagement::GameEvents;
namespace Events = Marrowgate::EventManagement;

// The runtime takes ownership of the store it is given, yet the preferences must outlast it. The
// runtime therefore owns this thin wrapper, while the values stay in the DeviceDisk, where a later
// device given the same disk finds them again.
class ForwardingPreferences final : public platform::PreferencesStore {
public:
    explicit ForwardingPreferences(platform::PreferencesStore& to) : to_(to) {}
    int GetInt(std::string_view key, int fallback) const override {
        return to_.GetInt(key, fallback);
    }
    std::string GetString(std::string_view key, std::string_view fallback) const override {
        return to_.GetString(key, fallback);
    }
    void SetInt(std::string_view key, int value) override { to_.SetInt(key, value); }
    void SetString(std::string_view key, std::string_view value) override {
        to_.SetString(key, value);
    }
    bool HasKey(std::string_view key) const override { return to_.HasKey(key); }
    void DeleteKey(std::string_view key) override { to_.DeleteKey(key); }
    void DeleteAll() override { to_.DeleteAll(); }
    bool Save() override { return to_.Save(); }

private:
    // Not owned. OnlineDevice declares disk_ before headless_, so the disk is released after the
    // runtime that holds this wrapper.
    platform::PreferencesStore& to_;
};

// Does for credentials what ForwardingPreferences does for preferences: a session saved by one
// device can be picked up by the next one on the same disk.
class ForwardingCredentials final : public platform::CredentialStore {
public:
    explicit ForwardingCredentials(platform::CredentialStore& to) : to_(to) {}
    bool Put(std::string_view key, std::string_view secret) override {
        return to_.Put(key, secret);
    }
    std::optional<std::string> Get(std::string_view key) const override { return to_.Get(key); }
    bool Delete(std::string_view key) override { return to_.Delete(key); }

private:
    platform::CredentialStore& to_;
};

// Makes four categories of ten values, 40 cards from Card_0_1 to Card_3_10, as children of the
// table. Each card gets a plain Component because Card() hands out a handle to a component, not to
// the object.
void BuildTable(engine::Scene& scene) {
    engine::GameObject& table = scene.CreateObject("TestTable");
    table.AddComponent<TestTable>();
    for (int category = 0; category <= 3; ++category) {
        for (int value = 1; value <= 10; ++value) {
            engine::GameObject& card = scene.CreateObject("Card_" + std::to_string(category) + "_" +
                                                          std::to_string(value));
            card.SetParent(&table);
            card.AddComponent<engine::Component>();
        }
    }
}

}  // namespace

// The one list of handlers, used both to add and to remove them, so the two cannot drift apart. A
// handler that is missing here is not registered with the bus.
template <class Each>
void Recorder::Listeners(Each&& each) {
    each(Listener<&Recorder::OnInitialized>(this));
    each(Listener<&Recorder::OnConnected>(this));
    each(Listener<&Recorder::OnSignedIn>(this));
    each(Listener<&Recorder::OnSignedInUser>(this));
    each(Listener<&Recorder::OnSignedUp>(this));
    each(Listener<&Recorder::OnNotification>(this));
    each(Listener<&Recorder::OnShow>(this));
    each(Listener<&Recorder::OnHide>(this));
    each(Listener<&Recorder::OnError>(this));
    each(Listener<&Recorder::OnEnemyName>(this));
    each(Listener<&Recorder::OnDeviceId>(this));
    each(Listener<&Recorder::OnUnique>(this));
    each(Listener<&Recorder::OnMatchStart>(this));
    each(Listener<&Recorder::OnMatchList>(this));
    each(Listener<&Recorder::OnLeaderboard>(this));
    each(Listener<&Recorder::OnTimeout>(this));
    each(Listener<&Recorder::OnRematchOffer>(this));
    each(Listener<&Recorder::OnStartingRematch>(this));
}

void Recorder::BecameActive() {
    auto& bus = GetRuntime().Get<EventManager>();
    Listeners([&bus](auto listener) { bus.AddListener(listener); });
}

void Recorder::BecameInactive() {
    auto& bus = GetRuntime().Get<EventManager>();
    // The listeners are built anew from the same methods and object; the ones that were added are
    // not stored.
    Listeners([&bus](auto listener) { bus.RemoveListener(listener); });
}

void Recorder::OnInitialized(const FirebaseInitializedEvent&) {
    ++initialized;
    // With the flag cleared beforehand, the event is only counted and the sign-in is left to the
    // test.
    if (signInOnStart) {
        GetRuntime().Get<EventManager>().Raise(SignInEvent());
    }
}
void Recorder::OnConnected(const FirebaseUtilInitializedEvent&) {
    ++connected;
}
void Recorder::OnSignedIn(const SignedInEvent&) {
    ++signedIn;
}
void Recorder::OnSignedInUser(const SignedInUserEvent& e) {
    signedInUsers.push_back(e.Username);
}
void Recorder::OnSignedUp(const SignedUpEvent&) {
    ++signedUp;
}
void Recorder::OnNotification(const CreateNotificationEvent& e) {
    notifications.push_back(e.Text());
}
void Recorder::OnShow(const Events::ShowPopupOutOfQueueEvent& e) {
    popups.push_back(e.PopupName);
}
void Recorder::OnHide(const Events::HidePopupEvent& e) {
    hidden.push_back(e.PopupName);
}
void Recorder::OnError(const SetErrorMessageEvent& e) {
    errorTexts.push_back(e.ErrorMessage);
}
void Recorder::OnEnemyName(const SetEnemyNameTextEvent& e) {
    enemyNames.push_back(e.EnemyName);
}
void Recorder::OnDeviceId(const SignInWithDeviceIdEvent& e) {
    deviceTokens.push_back(e.MessagingRegistrationToken);
}
void Recorder::OnUnique(const UniqueNameResultEvent& e) {
    uniqueNames.emplace_back(e.IsUnique);
}
void Recorder::OnMatchStart(const OpponentFoundEvent& e) {
    matchStarts.push_back(e);
}
void Recorder::OnMatchList(const MatchListEvent& e) {
    // Only the latest list is kept. The field is empty until the first event, which tells "no
    // answer yet" from an empty list; leaderboard works the same way.
    matchList = e.MatchList;
}
void Recorder::OnLeaderboard(const LeaderboardPlayersEvent& e) {
    leaderboard = e;
}
void Recorder::OnTimeout(const MatchTimeOutEvent&) {
    ++timeouts;
}
void Recorder::OnRematchOffer(const RematchOfferedEvent&) {
    ++rematchOffers;
}
void Recorder::OnStartingRematch(const StartingRematchEvent&) {
    ++startingRematch;
}

void TestTable::BecameActive() {
    auto& bus = GetRuntime().Get<EventManager>();
    bus.AddListener(Listener<&TestTable::OnDeal>(this));
    bus.AddListener(Listener<&TestTable::OnMove>(this));
    // Both listeners are in place before the coordinator hears that the table listens, so a deal
    // raised during that call is not missed. Without a coordinator the table just listens.
    if (auto* coordinator = Marrowgate::Controllers::FirebaseMultiplayerController::Instance()) {
        coordinator->OnlineTableListening();
    }
}

void TestTable::BecameInactive() {
    auto& bus = GetRuntime().Get<EventManager>();
    bus.RemoveListener(Listener<&TestTable::OnDeal>(this));
    bus.RemoveListener(Listener<&TestTable::OnMove>(this));
}

void TestTable::OnDeal(const SetGameCardsEvent& e) {
    deals.push_back(e);
}
void TestTable::OnMove(const Events::OpponentSelectedCardsEvent& e) {
    moves.push_back(e.SelectedCards);
    // The move is stored first, so the callback already finds it in moves. The check matters
    // because calling an empty std::function throws.
    if (onMove) {
        onMove(e.SelectedCards);
    }
}

OnlineDevice::OnlineDevice(std::uint16_t port, std::shared_ptr<DeviceDisk> disk,
                           std::function<void(engine::Scene&)> gameScene)
    : disk_(std::move(disk)) {
    engine::Runtime& runtime = headless_.Runtime();
    runtime.MakeCurrent();
    runtime.Set<platform::PreferencesStore>(
        std::make_unique<ForwardingPreferences>(disk_->preferences));
    runtime.Set<platform::CredentialStore>(
        std::make_unique<ForwardingCredentials>(disk_->credentials));
    auto& http =
        runtime.Set<platform::HttpClient>(std::make_unique<backends::desktop::CurlHttpClient>());
    // The cast holds because the client was created as a CurlHttpClient just above. The runtime
    // owns it; http_ only borrows it for WaitForNetwork and Idle.
    http_ = static_cast<backends::desktop::CurlHttpClient*>(&http);
    runtime.AddPlatformPoll([&http] { http.Poll(); });

    const std::string base = "http://127.0.0.1:" + std::to_string(port);
    backends::cloud::ServerCloudServices::Options cloud;
    cloud.config = backends::cloud::CloudConfig{"zumbra-test", "zumbra-test-app",
                                                base + "/auth/v1/", base + "/db/v1/"};
    // Cloud messages of every severity go to the runtime's log as Info, so LogLines returns them
    // along with the rest.
    cloud.logger = [&runtime](platform::LogSeverity, std::string_view text) {
        runtime.Log().Info(std::string(text));
    };
    // Short retry waits, 20 and 200 ms, fit many times into the ten seconds that StepUntil allows
    // by default.
    cloud.backoff = {std::chrono::milliseconds(20), std::chrono::milliseconds(200)};
    // Comes after the HTTP client and the credential store, since both are handed over here.
    runtime.Set<platform::cloud::CloudServices>(
        std::make_unique<backends::cloud::ServerCloudServices>(
            runtime.MainQueue(), http, runtime.Find<platform::CredentialStore>(),
            std::move(cloud)));

    runtime.Scenes().Register("Menu", [](engine::Scene&) {});
    // A scene of the caller's own gets the UI and the atlases before it can be loaded. It replaces
    // BuildTable, so Table() finds a TestTable only if that scene adds one.
    if (gameScene) {
        engine::ui::InstallUi(runtime);
        headless_.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        runtime.Scenes().Register("Game", std::move(gameScene));
    } else {
        runtime.Scenes().Register("Game", BuildTable);
    }

    engine::GameObject& recorder = runtime.Scenes().CreateObject("Recorder");
    // Must precede the load of "Menu" below: recorder_ is a plain pointer and has to stay valid
    // through every scene change.
    recorder.KeepAcrossLoads();
    recorder_ = &recorder.AddComponent<Recorder>();
    engine::GameObject& util = runtime.Scenes().CreateObject("FirebaseUtil");
    util.AddComponent<FirebaseUtil>();
    Marrowgate::Controllers::OnlineSettings settings;
    settings.baseUrl = base + "/game/";
    Marrowgate::Controllers::InstallOnlineServices(runtime, settings);
    runtime.Scenes().Load("Menu");
}

OnlineDevice::~OnlineDevice() {
    // headless_ is torn down after this body, and another device may have been current until now.
    headless_.Runtime().MakeCurrent();
}

void OnlineDevice::Step() {
    headless_.Step();
}

void OnlineDevice::Raise(const Marrowgate::EventManagement::GameEvent& event) {
    MakeCurrent();
    Runtime().Get<EventManager>().Raise(event);
}

// Looked up on each call because the table comes and goes with its scene; null while "Menu" is
// active. Do not keep the pointer across a load.
TestTable* OnlineDevice::Table() {
    return Runtime().Scenes().FindComponent<TestTable>();
}

// Instance() takes no runtime, so this device is made current first; otherwise the device used
// last could answer. Client, Auth and Inbox do the same.
Marrowgate::Controllers::FirebaseMultiplayerController& OnlineDevice::Coordinator() {
    MakeCurrent();
    return *Marrowgate::Controllers::FirebaseMultiplayerController::Instance();
}

Marrowgate::Controllers::NetworkingController& OnlineDevice::Client() {
    MakeCurrent();
    return *Marrowgate::Controllers::NetworkingController::Instance();
}

Marrowgate::Controllers::FirebaseControllers::FirebaseAuthController& OnlineDevice::Auth() {
    MakeCurrent();
    return *Marrowgate::Controllers::FirebaseControllers::FirebaseAuthController::Instance();
}

Marrowgate::Controllers::FirebaseControllers::RetrieveController& OnlineDevice::Inbox() {
    MakeCurrent();
    return *Marrowgate::Controllers::FirebaseControllers::RetrieveController::Instance();
}

backends::cloud::ServerCloudServices& OnlineDevice::Services() {
    // The constructor registered a ServerCloudServices under this interface, which makes the cast
    // valid.
    return static_cast<backends::cloud::ServerCloudServices&>(
        *Runtime().Find<platform::cloud::CloudServices>());
}

// Empty while nobody is signed in.
std::string OnlineDevice::UserId() {
    const auto user = Services().Accounts()->CurrentUser();
    return user ? user->userId : std::string();
}

// An unknown name gives an empty handle: "Card_4_1" finds nothing on the test table, whose
// categories end at 3.
engine::Handle<engine::Component> OnlineDevice::Card(const std::string& name) {
    engine::GameObject* card = Runtime().Scenes().Find(name);
    return card == nullptr
               ? engine::Handle<engine::Component>()
               : engine::Handle<engine::Component>(card->GetComponent<engine::Component>());
}

// Appends without clearing, so one vector can gather the secrets of several devices or moments.
// Duplicates are kept.
void OnlineDevice::CollectSecrets(std::vector<std::string>& secrets) {
    const auto add = [&secrets](std::string secret) {
        // An empty string would match every log line in a search, so it is dropped. This also
        // covers keys with nothing stored, which arrive below as empty strings.
        if (!secret.empty()) {
            secrets.push_back(std::move(secret));
        }
    };
    add(Services().Accounts()->Tokens()->Get());
    add(Services().Accounts()->SessionRefreshToken());
    for (const std::string& key : {backends::cloud::CloudAuth::SessionKey("[DEFAULT]"),
                                   std::string(Marrowgate::Controllers::FirebaseControllers::
                                                   FirebaseAuthController::kRememberedSessionKey),
                                   std::string(backends::cloud::LocalMessaging::kTokenKey)}) {
        add(disk_->credentials.Get(key).value_or(std::string()));
    }
    for (const std::string& token : recorder_->deviceTokens) {
        add(token);
    }
}

void OnlineDevice::WaitForNetwork(std::chrono::milliseconds limit) {
    http_->WaitForActivity(limit);
}

bool OnlineDevice::Idle() {
    // Both counts must be zero: transfers in the HTTP client and requests the game client still
    // has pending.
    return http_->InFlight() == 0 && Client().Pending() == 0;
}

std::vector<std::string> OnlineDevice::LogLines() const {
    std::vector<std::string> lines;
    for (const auto& line : headless_.Log().Lines()) {
        lines.push_back(line.text);
    }
    return lines;
}

// The condition is tested before the deadline, so one that already holds succeeds without a step,
// even with a limit of zero, and one that comes true in the last round still counts. The limit is
// checked only between rounds, so a slow round can overrun it.
bool StepUntil(const std::vector<OnlineDevice*>& devices, const std::function<bool()>& done,
               std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        for (OnlineDevice* device : devices) {
            device->Step();
        }
    }
    return true;
}

// The devices take turns frame by frame: two devices and three frames run as A B A B A B.
void StepFrames(const std::vector<OnlineDevice*>& devices, int frames) {
    for (int i = 0; i < frames; ++i) {
        for (OnlineDevice* device : devices) {
            device->Step();
        }
    }
}

}  // namespace onlinetest
