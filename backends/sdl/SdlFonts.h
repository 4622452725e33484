#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "backends/sdl/FontLocator.h"
#include "platform/video/TextMeasurer.h"

struct _TTF_Font;

namespace backends::sdl {

// The regular and bold faces at every pixel size asked for, opened on first use and kept.
// Measures with SDL_ttf itself, so the layout measures exactly what the renderer draws. Needs a
// live SdlLibrary; main thread only.
class SdlFonts final : public platform::TextMeasurer {
public:
    explicit SdlFonts(FontFiles files);
    ~SdlFonts() override;
    SdlFonts(const SdlFonts&) = delete;
    SdlFonts& operator=(const SdlFonts&) = delete;

    // Nothing when the file cannot be opened at that size (the reason goes to the log once).
    [[nodiscard]] _TTF_Font* Font(platform::FontStyle style, int pixelSize);

    [[nodiscard]] float LineWidth(std::string_view utf8, platform::FontStyle style,
                                  int pixelSize) override;
    [[nodiscard]] float LineHeight(platform::FontStyle style, int pixelSize) override;

private:
    struct FontCloser {
        void operator()(_TTF_Font* font) const;
    };
    using Key = std::pair<platform::FontStyle, int>;

    FontFiles files_;
    std::map<Key, std::unique_ptr<_TTF_Font, FontCloser>> fonts_;
    // Wrapping measures the same prefixes again and again; widths are cached per face and size.
    std::unordered_map<std::string, float> widths_;
};

}  // namespace backends::sdl
