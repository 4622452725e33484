#pragma once

#include <optional>

#include "engine/Screen.h"
#include "platform/video/DrawList.h"

namespace engine::ui {

// The screen's column in window coordinates, when the window is wider than the column; nothing
// when the screen fills the window. Everything but a backdrop is clipped to it.
[[nodiscard]] std::optional<platform::Rect> ColumnClip(const Screen& screen);

// Appends a backdrop's command (a picture or fill laid out to cover the column): enlarged about
// the column's centre by window width ÷ column width, so it covers the window's sides as well,
// and drawn without any clip; `restore` is the clip the commands after it keep.
void AppendBackdrop(platform::DrawList& list, platform::DrawCommand command, const Screen& screen,
                    std::optional<platform::Rect> restore);

}  // namespace engine::ui
