/*
 * Reads a picture's size from its PNG header and turns presses on the house advert into bus
 * events. The header reader does not decode the image data. Both press handlers raise
 * CloseQuorvexAdEvent, with true from the advert itself and false from its close button.
 */
#include "foundation/ads/QuorvexAd.h"

#include <cstddef>
#include <cstdint>

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/events/AdvertEvents.h"
#include "foundation/events/SoundEvents.h"
#include "platform/DeviceServices.h"

namespace Marrowgate::Controllers::HouseAdvert {

namespace {

constexpr std::string_view pngSignature = "\x89PNG\r\n\x1a\n";
// Signature, IHDR length and type, then width and height as big-endian 32-bit numbers.
constexpr std::size_t widthOffset = 16;
constexpr std::size_t headerSize = 24;

int BigEndian32(std::string_view bytes, std::size_t offset) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // The cast to unsigned char keeps bytes of 0x80 and above from being sign-extended. Bytes
        // 00 00 01 00 give 256.
        value = (value << 8U) | static_cast<unsigned char>(bytes[offset + i]);
    }
    // A value too large for int becomes -1, which the caller rejects together with zero.
    return value > 0x7fffffffU ? -1 : static_cast<int>(value);
}

}  // namespace

std::optional<engine::Sprite> SpriteOfPng(std::string_view bytes, std::string name) {
    // The length is tested first, so the reads at fixed offsets up to byte 23 stay inside the
    // data.
    if (bytes.size() < headerSize || bytes.substr(0, pngSignature.size()) != pngSignature ||
        bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const int width = BigEndian32(bytes, widthOffset);
    const int height = BigEndian32(bytes, widthOffset + 4);
    if (width <= 0 || height <= 0) {
        return std::nullopt;
    }
    engine::Sprite sprite;
    sprite.name = std::move(name);
    sprite.rect = {0, 0, width, height};
    sprite.pivot = {0.5F, 0.5F};
    return sprite;
}

}  // namespace Marrowgate::Controllers::HouseAdvert

namespace Brontix {

namespace {

using Marrowgate::EventManagement::EventManager;
using Marrowgate::EventManagement::GameEvents::CloseQuorvexAdEvent;

}  // namespace

void QuorvexAdController::Released() {
    if (auto* device = GetRuntime().Find<platform::DeviceServices>()) {
        device->OpenLink(productPage);
    }
    // The event is raised even when there are no device services to open the page.
    GetRuntime().Get<EventManager>().Raise(CloseQuorvexAdEvent(true));
}

void QuorvexAdCloseController::Released() {
    EventManager& bus = GetRuntime().Get<EventManager>();
    bus.Raise(CloseQuorvexAdEvent(false));
    bus.Raise(Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
        Marrowgate::Enums::SfxType::ButtonClick));
}

}  // namespace Brontix
