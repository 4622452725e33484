/*
 * Breaks text into lines and places them in a box, measuring through the given measurer. LayOut
 * picks the pixel size, by binary search for best fit, and calls Measure for each size it tries;
 * Measure gets its lines from BreakLines, which wraps each paragraph on its own. Origins are
 * filled in only at the end, once the size is settled and the height of the block is known.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>

#include "engine/ui/Utf.h"

namespace engine::ui::text {
namespace {

using platform::FontStyle;
using platform::TextAlignment;

// Splits a word wider than the box at character boundaries; the last piece stays open so the
// next word may follow it on the same line.
void BreakLongWord(std::string_view word, FontStyle style, int pixelSize, float maxWidth,
                   platform::TextMeasurer& measurer, std::vector<std::string>& lines,
                   std::string& current) {
    std::size_t start = 0;
    while (start < word.size()) {
        // The first character is taken unmeasured, so each pass moves on even when the box is
        // narrower than one character. With characters 10 wide and a box of 30, "abcdefgh" gives
        // the lines "abc" and "def" and leaves "gh" open.
        std::size_t end = utf::NextBoundary(word, start);
        while (end < word.size()) {
            const std::size_t next = utf::NextBoundary(word, end);
            if (measurer.LineWidth(word.substr(start, next - start), style, pixelSize) > maxWidth) {
                break;
            }
            end = next;
        }
        if (end >= word.size()) {
            current = std::string(word.substr(start));
            return;
        }
        lines.emplace_back(word.substr(start, end - start));
        start = end;
    }
}

void WrapParagraph(std::string_view paragraph, FontStyle style, int pixelSize, float maxWidth,
                   platform::TextMeasurer& measurer, std::vector<std::string>& lines) {
    std::string current;
    std::size_t pos = 0;
    bool first = true;
    // The <= lets an empty paragraph yield one empty line, and gives a trailing space an empty
    // last word, so the blank stays on the line.
    while (pos <= paragraph.size()) {
        std::size_t space = paragraph.find(' ', pos);
        if (space == std::string_view::npos) {
            space = paragraph.size();
        }
        const std::string_view word = paragraph.substr(pos, space - pos);
        // The flag, not an empty `current`, marks the first word: after a leading space `current`
        // is empty too, and the space must still be added. A space where the line breaks is
        // dropped.
        std::string candidate = first ? std::string(word) : current + " " + std::string(word);
        if (first || measurer.LineWidth(candidate, style, pixelSize) <= maxWidth) {
            current = std::move(candidate);
        } else {
            lines.push_back(std::move(current));
            current = std::string(word);
        }
        first = false;
        // A line with a space in it was accepted because it fitted, so only a single word can be
        // too wide here.
        if (measurer.LineWidth(current, style, pixelSize) > maxWidth &&
            current.find(' ') == std::string::npos) {
            // BreakLongWord reads `current` through a view, so its last piece must go into a
            // separate string.
            std::string rest;
            BreakLongWord(current, style, pixelSize, maxWidth, measurer, lines, rest);
            current = std::move(rest);
        }
        pos = space + 1;
    }
    lines.push_back(std::move(current));
}

float HorizontalOffset(TextAlignment alignment, float boxWidth, float lineWidth) {
    switch (alignment) {
        case TextAlignment::UpperCenter:
        case TextAlignment::MiddleCenter:
        case TextAlignment::LowerCenter:
            // A line wider than the box gets a negative offset: 120 in a box of 100 starts at -10
            // when centred and at -20 when right-aligned. VerticalOffset treats a block that is
            // too high the same way.
            return (boxWidth - lineWidth) * 0.5f;
        case TextAlignment::UpperRight:
        case TextAlignment::MiddleRight:
        case TextAlignment::LowerRight:
            return boxWidth - lineWidth;
        default:
            return 0.0f;
    }
}

float VerticalOffset(TextAlignment alignment, float boxHeight, float blockHeight) {
    switch (alignment) {
        case TextAlignment::MiddleLeft:
        case TextAlignment::MiddleCenter:
        case TextAlignment::MiddleRight:
            return (boxHeight - blockHeight) * 0.5f;
        case TextAlignment::LowerLeft:
        case TextAlignment::LowerCenter:
        case TextAlignment::LowerRight:
            return boxHeight - blockHeight;
        default:
            return 0.0f;
    }
}

// Lines and sizes at one pixel size, before alignment.
Layout Measure(std::string_view text, const Settings& settings, int pixelSize, platform::Size box,
               platform::TextMeasurer& measurer) {
    Layout layout;
    layout.pixelSize = pixelSize;
    layout.lineHeight = measurer.LineHeight(settings.style, pixelSize);
    for (std::string& line :
         BreakLines(text, settings.style, pixelSize, box.width, settings.wrap, measurer)) {
        // The width includes trailing blanks and must be taken before the line is moved into the
        // layout.
        const float width = measurer.LineWidth(line, settings.style, pixelSize);
        layout.extent.width = std::max(layout.extent.width, width);
        layout.lines.push_back({std::move(line), {}, width});
    }
    layout.extent.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    // Rounding in the measurer must not make a line that just fits count as too wide.
    constexpr float kSlack = 0.01f;
    layout.fits =
        layout.extent.height <= box.height + kSlack && layout.extent.width <= box.width + kSlack;
    return layout;
}

}  // namespace

std::vector<std::string> BreakLines(std::string_view text, FontStyle style, int pixelSize,
                                    float maxWidth, bool wrap, platform::TextMeasurer& measurer) {
    // There is one paragraph more than there are newlines, so the result is never empty: "" gives
    // one empty line and "a\n" gives "a" and an empty one.
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (true) {
        const std::size_t newline = text.find('\n', pos);
        const std::string_view paragraph = text.substr(
            pos, newline == std::string_view::npos ? std::string_view::npos : newline - pos);
        if (wrap) {
            WrapParagraph(paragraph, style, pixelSize, maxWidth, measurer, lines);
        } else {
            lines.emplace_back(paragraph);
        }
        if (newline == std::string_view::npos) {
            break;
        }
        pos = newline + 1;
    }
    return lines;
}

Layout LayOut(std::string_view text, const Settings& settings, platform::Size box,
              platform::TextMeasurer& measurer) {
    Layout layout;
    if (settings.bestFit) {
        int low = std::max(1, settings.bestFitMinSize);
        int high = std::max(low, settings.bestFitMaxSize);
        // The smallest size is measured up front, so it is the result when no larger size fits.
        // From here on `layout` belongs to size `low`.
        layout = Measure(text, settings, low, box, measurer);
        // Larger sizes never fit where a smaller one does not, so the largest fitting size is a
        // binary search away.
        while (low < high) {
            // Rounding up keeps the search moving: with low 4 and high 5, mid is 5, whereas
            // rounding down would give 4 and repeat forever when it fits. From 2 to 40 with 14 the
            // largest fit, it tries 21, 11, 16, 13, 14 and 15.
            const int mid = low + (high - low + 1) / 2;
            Layout candidate = Measure(text, settings, mid, box, measurer);
            if (candidate.fits) {
                low = mid;
                layout = std::move(candidate);
            } else {
                high = mid - 1;
            }
        }
    } else {
        layout = Measure(text, settings, std::max(1, settings.pixelSize), box, measurer);
    }
    // The extent is that of the chosen size, so alignment has to wait until the search is over.
    const float top = VerticalOffset(settings.alignment, box.height, layout.extent.height);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        Line& line = layout.lines[i];
        // Trailing blanks take no part in the placing, so "12s " lines up under "12s".
        const std::size_t end = line.utf8.find_last_not_of(' ');
        // For a line that is empty or all blanks, `end` is npos and `end + 1` wraps to 0, so an
        // all-blank line is placed as if it were empty. The stored width still counts the blanks.
        const float placed =
            end + 1 == line.utf8.size()
                ? line.width
                : measurer.LineWidth(std::string_view(line.utf8).substr(0, end + 1), settings.style,
                                     layout.pixelSize);
        line.origin = {HorizontalOffset(settings.alignment, box.width, placed),
                       top + layout.lineHeight * static_cast<float>(i)};
    }
    return layout;
}

}  // namespace engine::ui::text
