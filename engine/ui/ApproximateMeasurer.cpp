/*
 * Estimates text size by arithmetic alone, from a character count and the pixel size.
 */
#include "engine/ui/ApproximateMeasurer.h"

#include "engine/ui/Utf.h"

namespace engine::ui {

float ApproximateMeasurer::LineWidth(std::string_view utf8, platform::FontStyle style,
                                     int pixelSize) {
    const float perCharacter =
        static_cast<float>(pixelSize) * (style == platform::FontStyle::Bold ? 0.55f : 0.5f);
    // Ten characters at size 20 measure 100 pixels wide, or 110 in bold.
    return static_cast<float>(utf::CharacterCount(utf8)) * perCharacter;
}

float ApproximateMeasurer::LineHeight(platform::FontStyle /*style*/, int pixelSize) {
    return static_cast<float>(pixelSize) * 1.2f;
}

}  // namespace engine::ui
