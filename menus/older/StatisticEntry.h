#pragma once

#include <string>

#include "engine/Component.h"
#include "engine/Handle.h"
#include "engine/Instantiate.h"
#include "engine/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"

// One row of the older statistics panel, a copy of the row template: icon, label and value.
class StatisticEntry : public engine::Cloneable<StatisticEntry> {
public:
    // Template data.
    engine::Handle<engine::ui::Image> image;
    engine::Handle<engine::ui::Label> text;
    engine::Handle<engine::ui::Label> score;

    // Fills the row; the icon keeps its proportions.
    void Init(const engine::Sprite* imageSprite, std::string textString, std::string scoreString);
    // Makes the row a spacer: no icon, empty texts, a transparent icon, the row's own picture off
    // and half its height.
    void Clear();

    void RemapReferences(const engine::CopyMap& map) override;
};
