/*
 * Finds the screen's column within a wider window and stretches backdrop commands past it. When
 * there is no column to clip to, the command goes into the list untouched, with no clip commands
 * around it.
 */
#include "engine/ui/Backdrop.h"

#include <type_traits>
#include <utility>
#include <variant>

namespace engine::ui {

std::optional<platform::Rect> ColumnClip(const Screen& screen) {
    if (screen.Width() >= screen.WindowWidth()) {
        return std::nullopt;
    }
    return platform::Rect{static_cast<float>(screen.Left()), 0.0f,
                          static_cast<float>(screen.Width()), static_cast<float>(screen.Height())};
}

void AppendBackdrop(platform::DrawList& list, platform::DrawCommand command, const Screen& screen,
                    std::optional<platform::Rect> restore) {
    const std::optional<platform::Rect> column = ColumnClip(screen);
    if (!column) {
        list.commands.push_back(std::move(command));
        return;
    }
    // With a 1600-wide window and a column 800 wide at x 400, k is 2 and cx is 800, so an area
    // spanning the column moves to x 0 and becomes 1600 wide. Height grows by k too, which keeps
    // the proportions.
    const float k = static_cast<float>(screen.WindowWidth()) / column->width;
    const float cx = column->x + column->width * 0.5f;
    const float cy = column->height * 0.5f;
    const auto enlarge = [&](platform::Rect& area) {
        area = {cx + (area.x - cx) * k, cy + (area.y - cy) * k, area.width * k, area.height * k};
    };
    std::visit(
        [&](auto& drawn) {
            using T = std::decay_t<decltype(drawn)>;
            if constexpr (std::is_same_v<T, platform::SpriteCommand>) {
                enlarge(drawn.destination);
                // Scaled without the shift about the centre, unlike the destination.
                drawn.pivot = {drawn.pivot.x * k, drawn.pivot.y * k};
            } else if constexpr (std::is_same_v<T, platform::FillCommand>) {
                enlarge(drawn.destination);
            }
        },
        command);
    list.commands.emplace_back(platform::ClipCommand{{}, false});
    list.commands.push_back(std::move(command));
    // Without a clip to restore, clipping stays off for later commands.
    if (restore) {
        list.commands.emplace_back(platform::ClipCommand{*restore, true});
    }
}

}  // namespace engine::ui
