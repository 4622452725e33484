// The older overview on the real "MainMenu" headless: building it with 100 rows from the client's
// answers (the three filters, the build operations and the first frame), and one frame while its
// list scrolls. Figures are thread CPU time, which other processes on a shared machine do not
// inflate as they do wall time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "bench/olderonline/OlderGameList.h"
#include "bench/support/FrameTimes.h"
#include "engine/GameObject.h"
#include "engine/ui/FrameDrawing.h"
#include "foundation/older/MainMenu_PersistantObject.h"
#include "menus/olderonline/MenuPlayFab_Controller.h"
#include "menus/olderonline/MultiPlayerLoadingController.h"
#include "menus/olderonline/MultiPlayerMenu_Controller.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/mainmenu/MainMenuScene.h"
#include "tests/support/table/TestDevice.h"

namespace {

using benchsupport::ReportPercentiles;
using benchsupport::ThreadMicros;
using platform::Json;

// The client as a service would answer the overview's name request: every row named, then the
// overlay's answer at once.
class NamingClient : public MenuPlayFab_Controller {
public:
    void CheckIfAccountExists() override {}
    void GetDisplayNamesForOverview(const Json& open, const Json& waiting, const Json& finished,
                                    bool loading) override {
        if (loading && multiPlayerLoading_Controller) {
            multiPlayerLoading_Controller->GetDisplayNamesForOverviewCallback(
                Named(waiting), Named(open), Named(finished));
        }
    }

private:
    static Json Named(Json rows) {
        for (Json& row : rows) {
            row["opponentDisplayName"] =
                platform::ToJsonText(Json("Player " + row["opponentPlayFabId"].get<std::string>()));
        }
        return rows;
    }
};

// "MainMenu" at 540 × 960 on a later run, its carrier holding the naming client.
class Lobby {
public:
    Lobby() : runtime({1, 1.0 / 60.0, 0.0, 540, 960}) {
        engine::ui::InstallUi(runtime.Runtime());
        runtime
            ->Set<platform::PreferencesStore>(std::make_unique<platform::MemoryPreferencesStore>())
            .SetInt("notFirstRun", 1);
        runtime->Set<platform::DeviceServices>(std::make_unique<testsupport::TestDevice>());
        runtime.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        runtime->Scenes().Register(std::string(zumbra::scenes::mainmenu::kSceneName),
                                   zumbra::scenes::mainmenu::Build);
        const std::string name(MainMenu_PersistantObject::objectName);
        engine::GameObject& carrier = runtime->Scenes().CreateObject(name, name);
        carrier.AddComponent<MainMenu_PersistantObject>();
        client = &carrier.AddComponent<NamingClient>();
        carrier.KeepAcrossLoads();
        client->playerPlayFabId = olderbench::kPlayer;
    }

    void Load() {
        runtime.LoadScene(zumbra::scenes::mainmenu::kSceneName);
        runtime.Step(2);
    }
    [[nodiscard]] Brontix::MultiPlayerLoadingController& Overlay() {
        return *runtime.Find("MultiPlayerLoading")
                    ->GetComponent<Brontix::MultiPlayerLoadingController>();
    }
    [[nodiscard]] MultiPlayerMenu_Controller& Overview() {
        return *runtime.Find("MultiPlayerMenu")->GetComponent<MultiPlayerMenu_Controller>();
    }
    // The client's games answer: the overlay filters, asks for the names and builds the overview.
    void Build() {
        Overlay().DisplayName = "Ana";
        Overlay().GetGamesCallback();
    }

    backends::headless::HeadlessRuntime runtime;
    NamingClient* client = nullptr;
};

void BM_OverviewBuild100Rows(benchmark::State& state) {
    Lobby lobby;
    const Json games = olderbench::GameList(100);
    std::vector<double> micros;
    for (auto _ : state) {
        state.PauseTiming();
        lobby.Load();
        lobby.client->games = games;
        state.ResumeTiming();
        const double before = ThreadMicros();
        lobby.Build();
        lobby.runtime.Step();
        micros.push_back(ThreadMicros() - before);
        if (lobby.Overview().gameRows.size() != 100) {
            state.SkipWithError("the overview did not build 100 rows");
            return;
        }
    }
    ReportPercentiles(state, std::move(micros));
}
BENCHMARK(BM_OverviewBuild100Rows)->Iterations(30)->Unit(benchmark::kMillisecond);

// The list dragged up and down over its whole length, one step a frame, while the panel is shown.
void BM_OverviewScrollFrame(benchmark::State& state) {
    Lobby lobby;
    lobby.Load();
    lobby.client->games = olderbench::GameList(100);
    lobby.Build();
    lobby.runtime.StepSeconds(2.0);
    auto& content = lobby.Overview().content->Owner().Transform();
    const float length = lobby.Overview().content->SizeDelta().y;
    float y = 0.0f;
    float step = 12.0f;
    std::vector<double> micros;
    for (auto _ : state) {
        y += step;
        if (y < 0.0f || y > length) {
            step = -step;
            y += 2.0f * step;
        }
        content.SetLocalPosition({0.0f, y, 0.0f});
        const double before = ThreadMicros();
        lobby.runtime.Step();
        micros.push_back(ThreadMicros() - before);
    }
    ReportPercentiles(state, std::move(micros));
}
BENCHMARK(BM_OverviewScrollFrame)->Iterations(3000);

}  // namespace
