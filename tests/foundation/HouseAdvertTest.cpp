/*
 * Follows the house advert from download to display: reading the picture's size, keeping it after
 * a good response, and gliding it over the table. HTTP is replaced by a client that records
 * requests and never answers by itself. A test therefore steps the runtime until the routine has
 * sent its request, completes the operation by hand, and steps again so that the routine can go
 * on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "backends/headless/HeadlessRuntime.h"
#include "engine/GameObject.h"
#include "engine/HitBox.h"
#include "foundation/abstract/ICardInputSwitch.h"
#include "foundation/ads/AdmobController.h"
#include "foundation/ads/QuorvexAd.h"
#include "platform/HttpClient.h"

namespace {

using Marrowgate::Controllers::AdmobController;
using Marrowgate::Controllers::HouseAdvert::SpriteOfPng;

// Builds just the start of a PNG, 24 bytes ending with width and height, each four bytes with the
// high byte first. The byte before the given one is fixed at 1 for the width and 2 for the height,
// so (0x10, 0x20) means 0x110 by 0x220 pixels. The explicit lengths are needed because the
// literals contain zero bytes, where a plain string would stop.
std::string PngHeader(unsigned char widthLow, unsigned char heightLow) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    bytes += std::string("\0\0\x01", 3) + static_cast<char>(widthLow);
    bytes += std::string("\0\0\x02", 3) + static_cast<char>(heightLow);
    return bytes;
}

TEST(HouseAdvertPicture, IsTheWholePngWithItsPivotAtTheCentre) {
    const auto sprite = SpriteOfPng(PngHeader(0x10, 0x20), "QuorvexAd");
    ASSERT_TRUE(sprite.has_value());
    EXPECT_EQ(sprite->rect, (platform::PixelRect{0, 0, 0x110, 0x220}));
    EXPECT_EQ(sprite->pivot, (engine::Vector2{0.5F, 0.5F}));
    // The bad inputs are empty data, a short file of another format, a header cut off before its
    // height, and text that is long enough but does not start like a PNG.
    for (const std::string& bad :
         {std::string(), std::string("GIF89a"), PngHeader(1, 1).substr(0, 20),
          std::string("<html>not a picture</html>........")}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(SpriteOfPng(bad, "x").has_value());
    }
}

// HTTP whose answers the test gives.
class ScriptedHttp final : public platform::HttpClient {
public:
    // Requests in the order sent, each with the operation its sender also holds, so the test can
    // complete it later.
    std::vector<std::pair<platform::HttpRequest, std::shared_ptr<platform::HttpOperation>>> sent;

    platform::HttpHandle Send(platform::HttpRequest request,
                              platform::HttpOperation::Callback onComplete) override {
        // The callback moves into the operation and waits there until the test calls Complete.
        auto operation = std::make_shared<platform::HttpOperation>(std::move(onComplete));
        sent.emplace_back(std::move(request), operation);
        return operation;
    }
    void Poll() override {}
    [[nodiscard]] std::size_t InFlight() const override { return 0; }
};

// Stands for a table that takes card input; it starts switched on so that the advert switching it
// off is visible.
class OlderTable final : public engine::Component, public Marrowgate::Abstract::ICardInputSwitch {
public:
    bool cardInput = true;
    void SetCardInput(bool enabled) override { cardInput = enabled; }
};

class HouseAdvertTest : public ::testing::Test {
protected:
    HouseAdvertTest() {
        // The scripted client goes in before the controller is created, so the controller cannot
        // pick up another one. The runtime owns both objects; the pointers here only borrow them.
        http = &static_cast<ScriptedHttp&>(
            runtime->Set<platform::HttpClient>(std::make_unique<ScriptedHttp>()));
        adverts = &runtime->Scenes().CreateObject("Adverts").AddComponent<AdmobController>();
    }

    backends::headless::HeadlessRuntime runtime;
    ScriptedHttp* http = nullptr;
    AdmobController* adverts = nullptr;
};

// The 404 case carries a valid picture, so the status alone must reject it; the last case has a
// good status and must fail on its content.
TEST_F(HouseAdvertTest, LoadKeepsThePictureOnlyWhenADownloadArrived) {
    struct Case {
        const char* what;
        platform::HttpResponse response;
        bool loaded;
    };
    const Case cases[] = {
        {"picture", {"", 200, PngHeader(0, 0)}, true},
        {"network error", {"refused", 0, ""}, false},
        {"error page", {"", 404, PngHeader(0, 0)}, false},
        {"not a picture", {"", 200, "hello"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Drops the previous case's request, so that entry 0 belongs to this one.
        http->sent.clear();
        adverts->StartRoutine(adverts->LoadQuorvexAd());
        runtime.Step();
        ASSERT_EQ(http->sent.size(), 1U);
        EXPECT_EQ(http->sent[0].first.url, "https://quorvex.example/ads/zumbra-royal.png");
        http->sent[0].second->Complete(c.response);
        runtime.Step();
        EXPECT_EQ(adverts->quorvexAdLoaded, c.loaded);
        EXPECT_EQ(adverts->quorvexAdSprite.has_value(), c.loaded);
        // The controller is shared by the cases, so a sprite left from the first would fail the
        // later ones. The loaded flag is not reset here: the routine itself has to turn it back to
        // false.
        adverts->quorvexAdSprite.reset();
    }
}

TEST_F(HouseAdvertTest, ShowGlidesOverTheTableThenTakesItsInputAndOpensTheCloseButton) {
    engine::GameObject& table = runtime->Scenes().CreateObject("Background");
    table.Transform().SetPosition({2.0F, 3.0F, 5.0F});
    engine::GameObject& advert = runtime->Scenes().CreateObject("QuorvexAdBackground");
    advert.Transform().SetPosition({2.0F, -10.0F, 0.0F});
    auto& olderTable = runtime->Scenes().CreateObject("Main Camera").AddComponent<OlderTable>();
    auto& close = runtime->Scenes().CreateObject("QuorvexAdClose").AddComponent<engine::HitBox>();
    close.SetEnabled(false);

    adverts->StartRoutine(adverts->ShowQuorvexAd());
    // After five frames the advert is still on its way, between y -10 and 3, and the table keeps
    // its input until the glide ends.
    runtime.Step(5);
    EXPECT_GT(advert.Transform().Position().y, -10.0F);
    EXPECT_LT(advert.Transform().Position().y, 3.0F);
    EXPECT_TRUE(olderTable.cardInput);

    runtime.StepSeconds(0.3);
    // The advert ends at the table's x and y but keeps its own z of 0, not the table's 5.
    EXPECT_EQ(advert.Transform().Position(), (engine::Vector3{2.0F, 3.0F, 0.0F}));
    EXPECT_FALSE(olderTable.cardInput);
    EXPECT_TRUE(close.Enabled());
}

}  // namespace
