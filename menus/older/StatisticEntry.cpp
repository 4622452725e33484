/*
 * Fills a copied statistics row or blanks it into a spacer, skipping any part that is not linked.
 */
#include "menus/older/StatisticEntry.h"

#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"

void StatisticEntry::Init(const engine::Sprite* imageSprite, std::string textString,
                          std::string scoreString) {
    if (auto* icon = image.Get()) {
        icon->SetSprite(imageSprite);
        icon->SetPreserveAspect(true);
    }
    if (auto* label = text.Get()) {
        label->SetText(std::move(textString));
    }
    if (auto* label = score.Get()) {
        label->SetText(std::move(scoreString));
    }
}

void StatisticEntry::Clear() {
    if (auto* icon = image.Get()) {
        icon->SetSprite(nullptr);
        icon->SetColor({0.0f, 0.0f, 0.0f, 0.0f});
    }
    if (auto* label = text.Get()) {
        label->SetText({});
    }
    if (auto* label = score.Get()) {
        label->SetText({});
    }
    if (auto* own = Owner().GetComponent<engine::ui::Image>()) {
        own->SetEnabled(false);
    }
    if (auto* rect = Owner().GetComponent<engine::ui::RectTransform>()) {
        // The new height is taken from the present one, so a row of 80 becomes 40 and a second
        // call would make it 20. Call it once per copy.
        rect->SetSizeWithCurrentAnchors(engine::ui::Axis::Vertical, rect->Size().y * 0.5f);
    }
}

// Points the copied handles at the copy's own parts; otherwise Init and Clear would write to the
// template's.
void StatisticEntry::RemapReferences(const engine::CopyMap& map) {
    image = map.Remap(image);
    text = map.Remap(text);
    score = map.Remap(score);
}
