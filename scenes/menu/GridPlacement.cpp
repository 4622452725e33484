/*
 * Each update walks the children in order, gives every active one with a rect the next cell by a
 * running index, then sets the object's height from the count reached and keeps its width.
 */
#include "scenes/menu/GridPlacement.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace zumbra::scenes::menu {

void GridPlacement::Update() {
    int index = 0;
    for (std::size_t i = 0; i < Owner().ChildCount(); ++i) {
        engine::GameObject* child = Owner().Child(i);
        if (child == nullptr || !child->ActiveSelf()) {
            continue;
        }
        auto* rect = child->GetComponent<engine::ui::RectTransform>();
        if (rect == nullptr) {
            continue;
        }
        const int column = index % columns;
        const int row = index / columns;
        // Cells run down from the top-left anchor, hence the minus: index 5 with 4 columns of 96
        // by 72 is column 1, row 1, centred at (144, -108).
        rect->SetLayout({0.0f, 1.0f}, {0.0f, 1.0f}, {0.5f, 0.5f},
                        {cell.x * (static_cast<float>(column) + 0.5f),
                         -cell.y * (static_cast<float>(row) + 0.5f)},
                        {cell.x - 8.0f, cell.y - 8.0f});
        ++index;
    }
    if (auto* own = Owner().GetComponent<engine::ui::RectTransform>()) {
        // Rounds up: 5 children in 4 columns give 2 rows, no children give 0.
        const int rows = (index + columns - 1) / columns;
        own->SetSizeDelta({own->SizeDelta().x, cell.y * static_cast<float>(rows)});
    }
}

}  // namespace zumbra::scenes::menu
