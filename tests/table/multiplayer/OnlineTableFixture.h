#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/UiFramework.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/OnlineMatchEvents.h"
#include "online/connection/ConnectionProbeSettings.h"
#include "platform/HttpClient.h"
#include "platform/PreferencesStore.h"
#include "scenes/game/GameScene.h"
#include "table/multiplayer/MultiPlayerGameController.h"
#include "table/places/Place_Controller.h"
#include "tests/support/table/ScriptedPlayer.h"
#include "tests/table/singleplayer/TableTestRuntime.h"

namespace onlinetest {

// The game server's health address, always up.
class HealthyHttp final : public platform::HttpClient {
public:
    platform::HttpHandle Send(platform::HttpRequest,
                              platform::HttpOperation::Callback onComplete) override {
        auto operation = std::make_shared<platform::HttpOperation>(std::move(onComplete));
        platform::HttpResponse answer;
        answer.status = 200;
        operation->Complete(answer);
        return operation;
    }
    void Poll() override {}
    [[nodiscard]] std::size_t InFlight() const override { return 0; }
};

// One device at an online table: the real "Game" scene with "Multiplayer" 1 and its identities.
class Device {
public:
    Device(std::uint64_t seed, const std::string& self, const std::string& opponent,
           const std::string& master)
        : runtime({seed, 1.0 / 60.0, 0.0, 540, 960}) {
        engine::ui::InstallUi(runtime.Runtime());
        preferences = tabletest::PrepareTableRuntime(runtime).preferences;
        runtime->Set<platform::HttpClient>(std::make_unique<HealthyHttp>());
        runtime->Get<Marrowgate::Helpers::ConnectionProbeSettings>().probeUrl =
            "http://127.0.0.1:9/health";
        preferences->SetInt("Multiplayer", 1);
        preferences->SetString("PlayerId", self);
        preferences->SetString("OpponentId", opponent);
        preferences->SetString("MasterId", master);
        preferences->SetString("PlayerName", self);
        preferences->SetString("OpponentName", opponent);
    }

    void Load() { runtime.LoadScene(zumbra::scenes::game::kSceneName); }

    [[nodiscard]] Marrowgate::Controllers::MultiPlayerGameController& Table() const {
        return *runtime.Find("MultiPlayerGameController")
                    ->GetComponent<Marrowgate::Controllers::MultiPlayerGameController>();
    }
    [[nodiscard]] Place_Controller& Place(std::size_t index) { return player.Place(index); }
    [[nodiscard]] bool FinishShown() const { return player.FinishShown(); }
    void Raise(const Marrowgate::EventManagement::GameEvent& event) {
        runtime->MakeCurrent();
        runtime->Get<Marrowgate::EventManagement::EventManager>().Raise(event);
    }

    backends::headless::HeadlessRuntime runtime;
    platform::PreferencesStore* preferences = nullptr;
    testsupport::ScriptedPlayer player{runtime};
};

// The game server and the inbox between two devices, in one direction: the deals and moves one
// device publishes reach the other as the inbox would deliver them, each after its own delay in
// frames (a later message may overtake an earlier one, unless the relay keeps the order: then a
// late message holds back all that follow it, as a stalled stream does, and they arrive together).
class Relay {
public:
    Relay(Device& from, Device& to) : from_(&from), to_(&to) {
        auto& bus = from.runtime->Get<Marrowgate::EventManagement::EventManager>();
        bus.AddListener(Marrowgate::EventManagement::Listener<&Relay::DealHandler>(this));
        bus.AddListener(Marrowgate::EventManagement::Listener<&Relay::MoveHandler>(this));
    }
    Relay(const Relay&) = delete;
    Relay& operator=(const Relay&) = delete;
    ~Relay() {
        auto& bus = from_->runtime->Get<Marrowgate::EventManagement::EventManager>();
        bus.RemoveListener(Marrowgate::EventManagement::Listener<&Relay::DealHandler>(this));
        bus.RemoveListener(Marrowgate::EventManagement::Listener<&Relay::MoveHandler>(this));
    }

    // Delay of each delivery in frames, by kind and by its number among its kind.
    std::function<int(bool deal, int number)> delay = [](bool, int) { return 0; };
    bool inOrder = false;
    int dealsSent = 0;
    int movesSent = 0;

    void DealHandler(const Marrowgate::EventManagement::GameEvents::SendDeckCardsEvent& event) {
        // The receiver's own hand is the master's OpponentCards.
        Marrowgate::EventManagement::GameEvents::SetGameCardsEvent delivered(
            event.DeckCards, event.PlayerCards, event.OpponentCards);
        Queue(delay(true, dealsSent++), [delivered](Device& to) { to.Raise(delivered); });
    }
    void MoveHandler(const Marrowgate::EventManagement::GameEvents::SendMoveEvent& event) {
        std::string text;
        for (const auto& card : event.SelectedCards) {
            if (!text.empty()) {
                text += ",";
            }
            text += card.Get() != nullptr ? card->Owner().Name() : std::string();
        }
        Marrowgate::EventManagement::OpponentSelectedCardsEvent delivered(text);
        Queue(delay(false, movesSent++), [delivered](Device& to) { to.Raise(delivered); });
    }

    // Delivers what is due after one more frame.
    void Tick() {
        ++frame_;
        std::vector<Pending> due;
        for (auto it = pending_.begin(); it != pending_.end();) {
            if (it->frame <= frame_) {
                due.push_back(*it);
                it = pending_.erase(it);
            } else {
                ++it;
            }
        }
        for (const Pending& p : due) {
            p.deliver(*to_);
        }
    }

private:
    struct Pending {
        long frame;
        std::function<void(Device&)> deliver;
    };
    void Queue(int delayFrames, std::function<void(Device&)> deliver) {
        long due = frame_ + std::max(delayFrames, 0);
        if (inOrder && !pending_.empty()) {
            due = std::max(due, pending_.back().frame);
        }
        pending_.push_back({due, std::move(deliver)});
    }

    Device* from_;
    Device* to_;
    long frame_ = 0;
    std::deque<Pending> pending_;
};

}  // namespace onlinetest
