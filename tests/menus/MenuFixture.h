/*
 * Gives menu tests a headless runtime in which the real menu scene runs against doubles that
 * record instead of acting. The fixture's constructor installs the UI, the preferences, the device
 * and the sprites before any scene is loaded, so a test sets preferences or device fields first
 * and starts the menu after that. Taps advance simulated time by half a second, so that popup
 * changes have settled before the next check. What the menu did is then read back from the
 * recorded vectors, the popup counts, the captions and the stored preferences.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/UiFramework.h"
#include "foundation/bus/EventManager.h"
#include "foundation/helpers/AnalyticsGate.h"
#include "platform/DeviceServices.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/cloud/Analytics.h"
#include "platform/cloud/OfflineCloudServices.h"
#include "scenes/menu/MenuScene.h"

namespace menutest {

// Device services that record what the menus open and share.
class RecordingDevice final : public platform::DeviceServices {
public:
    // Plain fields that are read on each query, so a test can change one at any time and the next
    // query sees the new value.
    std::string language = "English";
    bool night = false;
    platform::PlatformKind kind = platform::PlatformKind::Android;
    std::vector<std::string> openedLinks;
    std::vector<std::pair<std::string, std::string>> shared;

    [[nodiscard]] std::string SystemLanguage() const override { return language; }
    [[nodiscard]] platform::PlatformKind Platform() const override { return kind; }
    [[nodiscard]] int PlatformLevel() const override { return 33; }
    [[nodiscard]] bool NightMode() const override { return night; }
    [[nodiscard]] std::string BuildVersion() const override { return "3.0.0"; }
    [[nodiscard]] std::optional<platform::NativeValue> NativeQuery(
        std::string_view) const override {
        // Answers with an empty optional whatever the name, so a caller has to cope without a
        // native value.
        return std::nullopt;
    }
    // Reports success without leaving the process; tests count the entries in openedLinks.
    bool OpenLink(std::string_view address) override {
        openedLinks.emplace_back(address);
        return true;
    }
    void ShareText(std::string_view subject, std::string_view text) override {
        shared.emplace_back(subject, text);
    }
    // Returns at once, so a requested block costs the test no real time.
    void BlockMainThread(std::chrono::milliseconds) override {}
};

// Keeps the events in the order in which Record receives them, for a test to read through the
// public vector.
class RecordingAnalytics final : public platform::cloud::Analytics {
public:
    std::vector<platform::cloud::AnalyticsEvent> events;

protected:
    void Record(platform::cloud::AnalyticsEvent event) override {
        events.push_back(std::move(event));
    }
};

// Counts the raises of one event class while it lives.
template <class Event>
class EventCounter {
public:
    explicit EventCounter(engine::Runtime& runtime)
        : bus_(runtime.Get<Marrowgate::EventManagement::EventManager>()) {
        // The listener is bound to this object's address. That is why copies are deleted: a copy
        // would remove a listener in its destructor that it had never added.
        bus_.AddListener(Marrowgate::EventManagement::Listener<&EventCounter::Handler>(this));
    }
    EventCounter(const EventCounter&) = delete;
    EventCounter& operator=(const EventCounter&) = delete;
    ~EventCounter() {
        // Builds the listener again from the same method and object instead of storing the first
        // one. Without the removal the bus would go on calling a destroyed counter.
        bus_.RemoveListener(Marrowgate::EventManagement::Listener<&EventCounter::Handler>(this));
    }
    void Handler(const Event&) { ++count; }
    int count = 0;

private:
    // Held by reference, so the counter has to be destroyed before the runtime it was made from.
    Marrowgate::EventManagement::EventManager& bus_;
};

// The real "Menu" scene on a 540 × 960 headless runtime with preferences in memory, recording
// device services, the generated sprites and a stand-in "Game" scene; no cloud services unless a
// test installs them.
class MenuFixture : public ::testing::Test {
protected:
    MenuFixture() : test(Options()) {
        engine::ui::InstallUi(test.Runtime());
        // The runtime takes over the unique_ptr; this pointer only observes the store and is good
        // while that store stays installed.
        preferences = &test->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        // Set returns the interface type, so the cast is needed to reach the recording fields. It
        // holds because the object installed here is a RecordingDevice.
        device = &static_cast<RecordingDevice&>(
            test->Set<platform::DeviceServices>(std::make_unique<RecordingDevice>()));
        test.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        test->Scenes().Register(std::string(zumbra::scenes::menu::kSceneName),
                                zumbra::scenes::menu::Build);
        test->Scenes().Register("Game", [](engine::Scene& scene) { scene.CreateObject("Table"); });
    }

    // Loads "Menu" and lets its start-up popups finish showing.
    void StartMenu() {
        test.LoadScene(zumbra::scenes::menu::kSceneName);
        test.StepSeconds(0.5);
    }
    // A menu with the first-start dialog already seen.
    void StartMenuSeen() {
        // Has to be written before the load, because a starting menu writes FirstTime itself.
        preferences->SetInt("FirstTime", 1);
        StartMenu();
    }

    // A fatal assertion ends only this helper, so after a missed tap the calling test still goes
    // on with its next line.
    void Tap(std::string_view name) {
        ASSERT_TRUE(test.Tap(name)) << name;
        test.StepSeconds(0.5);
    }
    [[nodiscard]] std::size_t OpenPopups(std::string_view name) {
        return test->Get<engine::ui::UiFramework>().OpenPopups(name).size();
    }
    // A missing label yields a text such as "<no label ErrorMessage>", so the comparison in the
    // test fails with a readable message.
    [[nodiscard]] std::string Label(std::string_view name) {
        return test.LabelText(name).value_or("<no label " + std::string(name) + ">");
    }
    // The caption of a text button.
    [[nodiscard]] std::string Caption(std::string_view button) {
        // The two fallback texts tell a missing button from a button that has no label below it.
        engine::GameObject* object = test.Find(button);
        if (object == nullptr) {
            return "<no button " + std::string(button) + ">";
        }
        auto* label = object->GetComponentInChildren<engine::ui::Label>();
        return label == nullptr ? std::string("<no caption>") : label->Text();
    }
    [[nodiscard]] std::string ActiveScene() { return test->Scenes().ActiveSceneName(); }

    // Cloud services whose dependency check reports `status` (the cloud bootstrap of the scene
    // opens the analytics gate on Available); every other service is offline. Analytics is
    // recorded.
    RecordingAnalytics& InstallCloud(
        platform::cloud::DependencyStatus status = platform::cloud::DependencyStatus::Available) {
        auto services = std::make_unique<AnalyticsServices>(test->MainQueue(), status);
        // Taken before the move below empties the unique_ptr. The recorder belongs to the
        // services, so the reference is good while they stay installed.
        RecordingAnalytics& analytics = *services->analytics;
        test->Set<platform::cloud::CloudServices>(std::move(services));
        return analytics;
    }

    backends::headless::HeadlessRuntime test;
    platform::PreferencesStore* preferences = nullptr;
    RecordingDevice* device = nullptr;

private:
    // Forwards sign-in, database and messaging to an offline set and answers the dependency check,
    // the app options and analytics itself.
    class AnalyticsServices final : public platform::cloud::CloudServices {
    public:
        AnalyticsServices(platform::MainThreadQueue& queue,
                          platform::cloud::DependencyStatus status)
            : queue_(&queue), status_(status), offline(queue) {}
        platform::MainThreadQueue* queue_;
        platform::cloud::DependencyStatus status_;
        platform::cloud::OfflineCloudServices offline;
        std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();

        platform::cloud::Task<platform::cloud::DependencyStatus> CheckAndFixDependenciesAsync()
            override {
            // The task already holds its result when it is returned, so no network or second
            // thread is involved.
            return platform::cloud::TaskCompletionSource<
                platform::cloud::DependencyStatus>::FromResult(*queue_, status_);
        }
        [[nodiscard]] platform::cloud::AppOptions DefaultAppOptions() const override { return {}; }
        [[nodiscard]] std::shared_ptr<platform::cloud::Auth> DefaultAuth() override {
            return offline.DefaultAuth();
        }
        [[nodiscard]] std::shared_ptr<platform::cloud::Auth> CreateAuth(
            const platform::cloud::AppOptions& options, std::string_view name) override {
            return offline.CreateAuth(options, name);
        }
        [[nodiscard]] std::shared_ptr<platform::cloud::RealtimeDatabase> Database() override {
            return offline.Database();
        }
        [[nodiscard]] std::shared_ptr<platform::cloud::Messaging> PushMessaging() override {
            return offline.PushMessaging();
        }
        [[nodiscard]] std::shared_ptr<platform::cloud::Analytics> UsageAnalytics() override {
            return analytics;
        }
    };

    // Static because it runs in the constructor's initialiser list, before the members exist.
    static backends::headless::HeadlessRuntimeOptions Options() {
        backends::headless::HeadlessRuntimeOptions options;
        options.screenWidth = 540;
        options.screenHeight = 960;
        return options;
    }
};

}  // namespace menutest
