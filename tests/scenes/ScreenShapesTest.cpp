/*
 * Walks the menu and game scenes at six window shapes and checks the layout a player sees. The
 * scenes run in a headless runtime that measures labels with the fonts that also draw the
 * pictures. CollectUi and CollectCards turn the live object tree into a flat list of screen boxes;
 * CheckScreen holds that list against the screen edges, the label layouts and the other boxes,
 * then saves a picture through Shoot. Tests reach a screen by tapping objects by name, so a step
 * depends on what the one before left open.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "backends/ads/HouseAdInstaller.h"
#include "backends/ads/UiAdPresenter.h"
#include "backends/headless/HeadlessRuntime.h"
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/OffscreenRenderer.h"
#include "backends/sdl/SdlFonts.h"
#include "backends/sdl/SdlLibrary.h"
#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FrameDrawing.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Popup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiDevices.h"
#include "engine/ui/UiFramework.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/PopupEvents.h"
#include "platform/DeviceServices.h"
#include "platform/MemoryPreferencesStore.h"
#include "scenes/game/GameScene.h"
#include "scenes/menu/MenuScene.h"
#include "table/places/Place_Controller.h"
#include "table/rules/ComputerOpponent.h"
#include "table/rules/MatchEngine.h"
#include "table/rules/SavedMatch.h"
#include "table/singleplayer/SinglePlayerGameController.h"
#include "tests/support/table/TestDevice.h"

namespace {

namespace fs = std::filesystem;
using engine::GameObject;

struct Shape {
    int width;
    int height;
};

std::string ShapeName(const Shape& shape) {
    return std::to_string(shape.width) + "x" + std::to_string(shape.height);
}

using Device = testsupport::TestDevice;

// The lookup gives either the font files or a message. ADD_FAILURE records the message without
// leaving the function, which has to return a value because it initialises a fixture member.
backends::sdl::FontFiles Fonts() {
    auto found = backends::sdl::LocateDejaVuSans(backends::sdl::FontFolders());
    if (const auto* message = std::get_if<std::string>(&found)) {
        ADD_FAILURE() << *message;
        return {};
    }
    return std::get<backends::sdl::FontFiles>(found);
}

// A rectangle in engine screen coordinates (lower-left origin).
struct Box {
    // The box starts inside out, so the first point sets all four sides: adding (10, 20) gives
    // left = right = 10 and bottom = top = 20. lowest() is needed because min() of a float is the
    // smallest positive normal number.
    float left = std::numeric_limits<float>::max();
    float bottom = std::numeric_limits<float>::max();
    float right = std::numeric_limits<float>::lowest();
    float top = std::numeric_limits<float>::lowest();

    void Add(engine::Vector2 point) {
        left = std::min(left, point.x);
        right = std::max(right, point.x);
        bottom = std::min(bottom, point.y);
        top = std::max(top, point.y);
    }
};

std::ostream& operator<<(std::ostream& out, const Box& box) {
    return out << "[" << box.left << ", " << box.bottom << " .. " << box.right << ", " << box.top
               << "]";
}

// The kind decides the checks: a label must also fit its own box, and a picture is held against
// the screen edges but may overlap anything.
enum class Kind { Button, Label, Card, Picture };

struct Element {
    std::string name;
    Kind kind;
    Box box;
    const GameObject* object;
};

std::string PathOf(const GameObject& object) {
    std::string path = object.Name();
    for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        path = up->Name() + "/" + path;
    }
    return path;
}

bool IsAncestor(const GameObject& maybeAncestor, const GameObject& object) {
    for (const GameObject* up = object.Parent(); up != nullptr; up = up->Parent()) {
        if (up == &maybeAncestor) {
            return true;
        }
    }
    return false;
}

Box UiBox(const engine::ui::RectTransform& rect) {
    Box box;
    const engine::ui::Canvas* canvas = engine::ui::Canvas::Of(rect.Owner());
    // With all four corners the box also encloses a rotated rectangle. Without a canvas the world
    // corners are taken as screen points.
    for (const engine::Vector3& corner : rect.WorldCorners()) {
        box.Add(canvas != nullptr ? canvas->ToScreen(corner) : corner.XY());
    }
    return box;
}

Box WorldBox(const engine::Rect& world, const engine::Camera& camera) {
    Box box;
    box.Add(camera.WorldToScreen({world.x, world.y, 0.0F}));
    box.Add(camera.WorldToScreen({world.x + world.width, world.y + world.height, 0.0F}));
    return box;
}

// An image without a sprite still counts for its colour, unless that is fully transparent.
// Backdrops are left out of the checks.
bool Shows(const engine::ui::Image& image) {
    return image.Enabled() && !image.Backdrop() &&
           (image.GetSprite() != nullptr || image.GetColor().a > 0.0F);
}

// The UI elements under `root` that a player sees: buttons, labels with text and pictures.
// What lies inside a scroll view scrolls out of sight on purpose and is left out.
void CollectUi(const GameObject& root, std::vector<Element>& out) {
    if (!root.ActiveInHierarchy()) {
        return;
    }
    if (const auto* rect = root.GetComponent<engine::ui::RectTransform>()) {
        const Box box = UiBox(*rect);
        // The button comes first: an object with both Button and Image must count as a button, or
        // it would be exempt from the overlap check as a picture. Each object gives at most one
        // element.
        if (root.GetComponent<engine::ui::Button>() != nullptr) {
            out.push_back({PathOf(root), Kind::Button, box, &root});
        } else if (const auto* label = root.GetComponent<engine::ui::Label>();
                   label != nullptr && label->Enabled() && !label->Text().empty()) {
            out.push_back({PathOf(root), Kind::Label, box, &root});
        } else if (const auto* image = root.GetComponent<engine::ui::Image>();
                   image != nullptr && Shows(*image)) {
            out.push_back({PathOf(root), Kind::Picture, box, &root});
        }
    }
    // This comes after the object itself was looked at, so the scroll view's own element, if it
    // shows, stays in the list and just its content is skipped.
    if (root.GetComponent<engine::ui::ScrollRect>() != nullptr) {
        return;
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        CollectUi(*root.Child(i), out);
    }
}

// The cards held by the three places; the part of a card under the game header is hidden by
// it and does not count.
void CollectCards(engine::Runtime& runtime, const Box* header, std::vector<Element>& out) {
    const engine::Camera* camera = engine::Camera::Main(runtime);
    const GameObject* controller = runtime.Scenes().Find("SinglePlayerGameController");
    if (camera == nullptr || controller == nullptr) {
        return;
    }
    const auto* table =
        controller->GetComponent<Marrowgate::Controllers::SinglePlayerGameController>();
    for (const auto& placeObject : table->places) {
        const auto* place = placeObject ? placeObject->GetComponent<Place_Controller>() : nullptr;
        if (place == nullptr) {
            continue;
        }
        for (const auto& card : place->Cards()) {
            const auto* face = card ? card->GetComponent<engine::SpriteRenderer>() : nullptr;
            if (face == nullptr || !card->ActiveInHierarchy()) {
                continue;
            }
            Box box = WorldBox(face->Bounds(), *camera);
            if (header != nullptr) {
                // The origin is at the bottom, so the header's lower edge caps the card: a card
                // from 900 to 1000 under a header that starts at 950 ends at 950. A card wholly
                // behind the header gets a top below its bottom, and Overlap then sees a negative
                // height and reports nothing.
                box.top = std::min(box.top, header->bottom);
            }
            out.push_back({PathOf(*card), Kind::Card, box, card.Get()});
        }
    }
}

// Pixels by which a box may pass a screen edge: a left side at -1.5 is accepted, at -2 it fails.
constexpr float Tolerance = 1.5F;

bool Overlap(const Box& a, const Box& b) {
    // The differences turn negative when the boxes lie apart. Boxes 0..100 and 98..200 share 2
    // pixels of width and pass; from 97 they share 3 and count as overlapping, provided the shared
    // height also exceeds 2.
    const float width = std::min(a.right, b.right) - std::max(a.left, b.left);
    const float height = std::min(a.top, b.top) - std::max(a.bottom, b.bottom);
    return width > 2.0F && height > 2.0F;
}

class ScreenShapes : public ::testing::TestWithParam<Shape> {
protected:
    ScreenShapes()
        : test_({3, 1.0 / 60.0, 0.0, GetParam().width, GetParam().height}),
          renderer_(GetParam().width, GetParam().height, *fonts_, ZUMBRA_DEFAULT_ASSET_DIR) {
        engine::ui::InstallUi(test_.Runtime());
        // Measuring with the renderer's own fonts makes the label layouts agree with the saved
        // pictures.
        test_->Get<engine::ui::UiDevices>().SetMeasurer(fonts_);
        // The store is empty at the start of each test, which is why the menu first shows the
        // first-time dialog.
        preferences_ = &test_->Set<platform::PreferencesStore>(
            std::make_unique<platform::MemoryPreferencesStore>());
        device_ =
            static_cast<Device*>(&test_->Set<platform::DeviceServices>(std::make_unique<Device>()));
        backends::ads::InstallHouseAdverts(
            test_.Runtime(), std::make_shared<backends::ads::UiAdPresenter>(test_.Runtime()),
            {0.1, 30.0});
        test_.LoadAtlases(ZUMBRA_DEFAULT_ASSET_DIR);
        test_->Scenes().Register(std::string(zumbra::scenes::menu::kSceneName),
                                 zumbra::scenes::menu::Build);
        test_->Scenes().Register(std::string(zumbra::scenes::game::kSceneName),
                                 zumbra::scenes::game::Build);
        fs::create_directories(folder_);
    }

    // Gives null when no such popup is open; CheckScreen turns that null into a failure. With
    // several open, the last in the list is taken.
    [[nodiscard]] GameObject* OpenPopup(std::string_view name) {
        const auto open = test_->Get<engine::ui::UiFramework>().OpenPopups(name);
        return open.empty() ? nullptr : &open.back()->Owner();
    }

    // Checks one screen made of the UI under `roots` (and the table's cards) and saves its
    // picture as <screen>_<shape>.png.
    void CheckScreen(const std::string& screen, const std::vector<const GameObject*>& roots,
                     bool withCards = false) {
        SCOPED_TRACE(screen + " at " + ShapeName(GetParam()));
        std::vector<Element> elements;
        for (const GameObject* root : roots) {
            ASSERT_NE(root, nullptr);
            CollectUi(*root, elements);
        }
        if (const GameObject* banner = test_->Scenes().Find("HouseAdBannerStrip")) {
            // The banner is listed as a button so that it takes part in the overlap check; as a
            // picture it would be passed over.
            elements.push_back({"advert banner", Kind::Button,
                                UiBox(*banner->GetComponent<engine::ui::RectTransform>()), banner});
        }
        if (withCards) {
            const GameObject* header = test_->Scenes().Find("GameHeader");
            const std::optional<Box> headerBox =
                header != nullptr
                    ? std::optional<Box>(UiBox(*header->GetComponent<engine::ui::RectTransform>()))
                    : std::nullopt;
            CollectCards(test_.Runtime(), headerBox ? &*headerBox : nullptr, elements);
        }
        // An empty list would pass the loops below without checking anything.
        EXPECT_FALSE(elements.empty());
        const auto width = static_cast<float>(test_->Screen().Width());
        const auto height = static_cast<float>(test_->Screen().Height());
        for (const Element& element : elements) {
            const Box& box = element.box;
            EXPECT_TRUE(box.left >= -Tolerance && box.bottom >= -Tolerance &&
                        box.right <= width + Tolerance && box.top <= height + Tolerance)
                << element.name << " " << box << " leaves the " << width << " x " << height
                << " screen";
            if (element.kind == Kind::Label) {
                const auto* label = element.object->GetComponent<engine::ui::Label>();
                EXPECT_TRUE(label->CurrentLayout().fits)
                    << element.name << " \"" << label->Text() << "\" does not fit its box";
            }
        }
        for (std::size_t i = 0; i < elements.size(); ++i) {
            for (std::size_t j = i + 1; j < elements.size(); ++j) {
                const Element& a = elements[i];
                const Element& b = elements[j];
                // A button's caption lies inside the button by design, so an object and its
                // descendants are not compared.
                if (a.kind == Kind::Picture || b.kind == Kind::Picture ||
                    IsAncestor(*a.object, *b.object) || IsAncestor(*b.object, *a.object)) {
                    continue;
                }
                EXPECT_FALSE(Overlap(a.box, b.box))
                    << a.name << " " << a.box << " overlaps " << b.name << " " << b.box;
            }
        }
        // Failed expectations above do not end the function, so the picture is saved for a failing
        // layout too.
        Shoot(screen);
    }

    void Shoot(const std::string& screen) {
        engine::ui::BuildFrame(test_.Runtime(), list_);
        renderer_.Render(list_);
        const fs::path file = folder_ / (screen + "_" + ShapeName(GetParam()) + ".png");
        EXPECT_EQ(renderer_.SavePng(file), std::nullopt);
    }

    void Tap(std::string_view name) {
        ASSERT_TRUE(test_.Tap(name)) << name;
        // Gives what the tap set going time to play out, so that the next check does not measure a
        // screen half way through its change.
        test_.StepSeconds(0.6);
    }

    void ShowError() {
        auto& bus = test_->Get<Marrowgate::EventManagement::EventManager>();
        bus.Raise(Marrowgate::EventManagement::ShowPopupOutOfQueueEvent("PopupErrorMessage"));
        bus.Raise(Marrowgate::EventManagement::GameEvents::SetErrorMessageEvent(
            "The connection to the game server was lost."));
        test_.StepSeconds(0.6);
    }

    // The first save of a seeded match that is (not) finished and meets `wanted`.
    void SaveMatch(bool finished,
                   const std::function<bool(const zumbra::rules::MatchState&)>& wanted = {}) {
        std::optional<zumbra::rules::MatchState> saved;
        // Seeds 5 to 39 are tried until one gives a fitting save. The random source is seeded, so
        // each run finds the same match.
        for (std::uint64_t seed = 5; seed < 40 && !saved; ++seed) {
            zumbra::rules::SeededRandom random(seed);
            zumbra::rules::MatchEngine engine(random);
            engine.OnSave([&saved, finished, &wanted](const zumbra::rules::MatchState& state) {
                // Run goes on after a hit, so !saved keeps the first fitting state from being
                // replaced by later ones. An empty wanted accepts any state and must not be
                // called.
                if (state.finished == finished && !saved && (!wanted || wanted(state))) {
                    saved = state;
                }
            });
            engine.StartNewMatch();
            engine.Run();
        }
        ASSERT_TRUE(saved.has_value());
        // The scenes find the match under this key, so SaveMatch has to precede the load or tap
        // that reads it. A second call replaces the earlier match.
        preferences_->SetString("singlePlayer", zumbra::rules::WriteSavedMatch(*saved));
    }

    // Members are built in this order whatever the initialiser list says: the library before the
    // fonts, the fonts before the renderer that takes them. Destruction runs the other way, so the
    // library goes last.
    backends::sdl::SdlLibrary library_{backends::sdl::SdlLibrary::Core};
    std::shared_ptr<backends::sdl::SdlFonts> fonts_ =
        std::make_shared<backends::sdl::SdlFonts>(Fonts());
    backends::headless::HeadlessRuntime test_;
    backends::sdl::OffscreenRenderer renderer_;
    platform::DrawList list_;
    platform::PreferencesStore* preferences_ = nullptr;
    Device* device_ = nullptr;
    fs::path folder_ = ZUMBRA_SCREENSHOT_DIR;
};

TEST_P(ScreenShapes, MenuScreensAndPopupsFitTheScreen) {
    test_.LoadScene(zumbra::scenes::menu::kSceneName);
    test_.StepSeconds(1.0);
    CheckScreen("firsttime", {OpenPopup("PopupFirstTimeDialog")});
    Tap("CancelButton");
    CheckScreen("menu", {test_.Find("MainMenu")});
    Tap("OptionsButton");
    CheckScreen("options", {OpenPopup("PopupOptionMenu")});
    Tap("StatisticsButton");
    CheckScreen("statistics", {test_.Find("StatisticsScreen")});
    Tap("BackButton");
    // The option menu is no longer open after the statistics screen, so it is opened anew.
    Tap("OptionsButton");
    Tap("TutorialButton");
    CheckScreen("rules", {test_.Find("RulesScreen")});
    Tap("BackButton");

    Tap("ResetButton");
    CheckScreen("reset", {OpenPopup("PopupResetConfirmation")});
    Tap("ResetNoButton");
    Tap("OptionsButton");
    Tap("InviteButton");
    // Note and option menu are on screen together, so both go into one list and a note covering a
    // button is found.
    CheckScreen("copied", {OpenPopup("PopupCopiedNote"), OpenPopup("PopupOptionMenu")});
    test_.StepSeconds(2.5);
    Tap("CancelButton");
    ShowError();
    CheckScreen("error_menu", {OpenPopup("PopupErrorMessage")});
    Tap("OKButton");

    // With an unfinished match in the store, the button tapped next opens the dialog.
    SaveMatch(false);
    Tap("SinglePlayerButton");
    CheckScreen("newgame", {OpenPopup("PopupSinglePlayerDialog")});
    Tap("CancelButton");
}

TEST_P(ScreenShapes, TableMidMatchAndFinishFitTheScreen) {
    // A match resumed with five or more cards on the board (the smallest cards) and the player to
    // move; one card of the hand gets selected, its lay-down tab out.
    SaveMatch(false, [](const zumbra::rules::MatchState& state) {
        return state.table.boardCards.size() >= 5 && state.table.playerCards.size() >= 2;
    });
    test_.LoadScene(zumbra::scenes::game::kSceneName);
    const GameObject* controller = test_.Find("SinglePlayerGameController");
    ASSERT_NE(controller, nullptr);
    const auto& table =
        *controller->GetComponent<Marrowgate::Controllers::SinglePlayerGameController>();
    const auto place = [&table](std::size_t index) -> const Place_Controller& {
        return *table.places[index]->GetComponent<Place_Controller>();
    };
    // The player can act when it is their turn, the hand (place 0) holds a card and that card's
    // hit box is enabled. The hand is tested for empty before front() is called.
    const auto playerToMove = [&] {
        const auto& hand = place(0).Cards();
        if (!table.myTurn || hand.empty()) {
            return false;
        }
        const auto* box = hand.front()->GetComponent<engine::HitBox>();
        return box != nullptr && box->Enabled();
    };
    // At most 3000 frames are given; running out ends the test, since the tap below needs a card
    // that takes input.
    ASSERT_TRUE(test_.StepUntil(playerToMove, 3000));
    ASSERT_TRUE(test_.Tap(place(0).Cards().front()->Name()));
    test_.StepSeconds(0.5);
    CheckScreen("table", {test_.Find("TableCanvas")}, true);

    ShowError();
    CheckScreen("error_table", {OpenPopup("PopupErrorMessage")});
    Tap("OKButton");

    SaveMatch(true);
    // The finished save makes the loaded scene open the finish form without a move being played.
    test_.LoadScene(zumbra::scenes::game::kSceneName);
    test_.StepSeconds(1.0);
    CheckScreen("finish", {OpenPopup("PopupFinishForm")});
}

TEST_P(ScreenShapes, TableHeaderLabelsStayOnOneLineInEveryLanguage) {
    for (const char* language :
         {"English", "German", "Spanish", "French", "Italian", "Portuguese"}) {
        SCOPED_TRACE(language);
        // The language is set before the load, so that the newly built scene takes its texts in
        // it.
        device_->language = language;
        test_.LoadScene(zumbra::scenes::game::kSceneName);
        test_.StepSeconds(1.0);
        const GameObject* header = test_.Find("GameHeader");
        ASSERT_NE(header, nullptr);
        int labels = 0;
        for (const auto* label : header->GetComponentsInChildren<engine::ui::Label>()) {
            if (label->Text().empty()) {
                continue;
            }
            ++labels;
            const auto layout = label->CurrentLayout();
            // fits alone would let a text pass that was wrapped onto two lines.
            EXPECT_TRUE(layout.fits && layout.lines.size() == 1)
                << label->Owner().Name() << " \"" << label->Text() << "\" takes "
                << layout.lines.size() << " lines";
        }
        // Labels without text are skipped, so this count keeps the test from passing on a header
        // that shows nothing.
        EXPECT_GE(labels, 8);
        Shoot(std::string("header_") + language);
    }
}

// The window dragged to other shapes after the scene started: every screen keeps to the column.
TEST_P(ScreenShapes, AResizedWindowKeepsEveryScreenInItsColumn) {
    test_.LoadScene(zumbra::scenes::menu::kSceneName);
    test_.StepSeconds(1.0);
    Tap("CancelButton");
    for (const Shape shape : {Shape{1366, 768}, Shape{1080, 2340}, Shape{1000, 1000}}) {
        // The resize is queued as a window event, so frames have to run before the boxes and the
        // new screen size are read.
        test_->Post(
            platform::WindowEvent{platform::WindowEvent::Kind::Resized, shape.width, shape.height});
        test_.Step(2);
        const std::string name = "resized_to_" + ShapeName(shape) + "_menu";
        SCOPED_TRACE(name);
        std::vector<Element> elements;
        CollectUi(*test_.Find("MainMenu"), elements);
        const auto width = static_cast<float>(test_->Screen().Width());
        const auto height = static_cast<float>(test_->Screen().Height());
        for (const Element& element : elements) {
            EXPECT_TRUE(element.box.left >= -Tolerance && element.box.bottom >= -Tolerance &&
                        element.box.right <= width + Tolerance &&
                        element.box.top <= height + Tolerance)
                << element.name << " " << element.box << " leaves the screen";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(EveryShape, ScreenShapes,
                         ::testing::Values(Shape{540, 960}, Shape{1080, 2340}, Shape{1440, 3200},
                                           Shape{1536, 2048}, Shape{1366, 768}, Shape{1000, 1000}),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // GoogleTest accepts just letters, digits and underscores in these
                             // names; "540x960" fits.
                             return ShapeName(shape.param);
                         });

}  // namespace
