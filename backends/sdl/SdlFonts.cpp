/*
 * Opens font faces on demand and measures text with them. Font is the single way to a face, and
 * both LineWidth and LineHeight go through it; widths are also cached by text, style and size, so
 * a repeated measurement skips SDL_ttf altogether.
 */
#include "backends/sdl/SdlFonts.h"

#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

#include <algorithm>

#include "backends/sdl/TextLineKey.h"

namespace backends::sdl {
namespace {

constexpr int kMinSize = 1;
constexpr int kMaxSize = 512;
constexpr std::size_t kMaxCachedWidths = 1U << 16U;

}  // namespace

void SdlFonts::FontCloser::operator()(TTF_Font* font) const {
    TTF_CloseFont(font);
}

SdlFonts::SdlFonts(FontFiles files) : files_(std::move(files)) {}

SdlFonts::~SdlFonts() = default;

TTF_Font* SdlFonts::Font(platform::FontStyle style, int pixelSize) {
    // Clamped before the key is built, so requests for 600 and 900 px share the one 512 px face.
    pixelSize = std::clamp(pixelSize, kMinSize, kMaxSize);
    const Key key{style, pixelSize};
    if (auto found = fonts_.find(key); found != fonts_.end()) {
        return found->second.get();
    }
    const std::filesystem::path& file =
        style == platform::FontStyle::Bold ? files_.bold : files_.regular;
    TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
    if (font == nullptr) {
        spdlog::error("cannot open font {} at {} px: {}", file.string(), pixelSize, TTF_GetError());
    }
    // A failed open is remembered too, so it is reported once.
    return fonts_.emplace(key, font).first->second.get();
}

float SdlFonts::LineWidth(std::string_view utf8, platform::FontStyle style, int pixelSize) {
    if (utf8.empty()) {
        return 0.0f;
    }
    std::string key = TextLineKey(utf8, style, pixelSize);
    if (auto found = widths_.find(key); found != widths_.end()) {
        return found->second;
    }
    TTF_Font* font = Font(style, pixelSize);
    int width = 0;
    int height = 0;
    // The key ends with the text, so its tail doubles as the null-terminated string SDL_ttf needs,
    // which a string_view does not promise. With a 10-byte key and 4 bytes of text, measuring
    // starts at offset 6. Failures return zero and are not cached.
    if (font == nullptr ||
        TTF_SizeUTF8(font, key.c_str() + (key.size() - utf8.size()), &width, &height) != 0) {
        return 0.0f;
    }
    // The whole cache is emptied at 65536 entries; dropped widths are simply measured again.
    if (widths_.size() >= kMaxCachedWidths) {
        widths_.clear();
    }
    const auto result = static_cast<float>(width);
    widths_.emplace(std::move(key), result);
    return result;
}

float SdlFonts::LineHeight(platform::FontStyle style, int pixelSize) {
    TTF_Font* font = Font(style, pixelSize);
    // With no face, the pixel size stands in, so lines still advance instead of piling up.
    return font == nullptr ? static_cast<float>(pixelSize)
                           : static_cast<float>(TTF_FontLineSkip(font));
}

}  // namespace backends::sdl
