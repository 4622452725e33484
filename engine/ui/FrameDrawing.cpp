/*
 * Turns the runtime's sprites, canvases and GUI components into one flat list of draw commands,
 * where a later command lies on top of an earlier one. BuildFrame runs the layouts, asks DrawOrder
 * for the sorted items and hands each to the sprite or canvas painter. A canvas is painted by a
 * recursive walk in which graphics append their own commands, and open dropdown lists wait until
 * the walk is over. UiFrameDrawer reuses one list from frame to frame and passes it to the
 * renderer.
 */
#include "engine/ui/FrameDrawing.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/Camera.h"
#include "engine/Runtime.h"
#include "engine/SpriteRenderer.h"
#include "engine/ui/Backdrop.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PaintContext.h"
#include "engine/ui/Quad.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDevices.h"
#include "engine/ui/UiInput.h"

namespace engine::ui {
namespace {

void PaintSprite(const SpriteRenderer& renderer, const Camera& camera, const Screen& screen,
                 platform::DrawList& list) {
    const Sprite* sprite = renderer.GetSprite();
    const Color colour = renderer.GetColor();
    if (sprite == nullptr || colour.a <= 0.0f) {
        return;
    }
    const Vector2 size = sprite->WorldSize();
    // The transform's origin sits at the pivot, so the corners are offsets from it: a sprite 2
    // units wide with pivot x 0.5 runs from -1 to 1.
    const float left = -sprite->pivot.x * size.x;
    const float bottom = -sprite->pivot.y * size.y;
    const Transform& transform = renderer.Owner().Transform();
    const auto at = [&](float x, float y) {
        return screen.ToWindow(camera.WorldToScreen(transform.TransformPoint({x, y, 0.0f})));
    };
    // Corners go bottom-left, top-left, top-right, bottom-right. The flip is left to the command
    // and does not alter this order.
    const WindowQuad quad =
        QuadFromCorners({at(left, bottom), at(left, bottom + size.y),
                         at(left + size.x, bottom + size.y), at(left + size.x, bottom)});
    platform::SpriteCommand command = SpriteOver(*sprite, quad, colour, renderer.FlipX());
    if (renderer.Backdrop()) {
        AppendBackdrop(list, std::move(command), screen, ColumnClip(screen));
    } else {
        list.commands.emplace_back(std::move(command));
    }
}

void PaintTree(GameObject& object, PaintContext& context, float groupAlpha,
               std::vector<Dropdown*>& expanded) {
    if (const auto* group = object.GetComponent<CanvasGroup>();
        group != nullptr && group->Enabled()) {
        // groupAlpha is passed by value, so the product reaches this object and its descendants
        // but not its siblings: a group of 0.5 inside another of 0.5 paints at 0.25.
        groupAlpha *= group->Alpha();
    }
    const auto* rect = object.GetComponent<RectTransform>();
    const auto* mask = object.GetComponent<RectMask>();
    const bool clips = mask != nullptr && mask->Enabled() && rect != nullptr;
    for (Graphic* graphic : object.GetComponents<Graphic>()) {
        if (graphic->Enabled()) {
            graphic->Paint(context, groupAlpha);
        }
    }
    // Pushed after the object's own graphics, so the mask cuts its children and not itself. The
    // push and the pop below test the same flag to stay paired.
    if (clips) {
        context.PushClip(Bounds(context.WindowCorners(*rect)));
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        GameObject* child = object.Child(i);
        if (child->ActiveSelf()) {
            PaintTree(*child, context, groupAlpha, expanded);
        }
    }
    if (clips) {
        context.PopClip();
    }
    if (auto* field = object.GetComponent<InputField>(); field != nullptr && field->Enabled()) {
        field->PaintCaret(context, groupAlpha);
    }
    if (auto* dropdown = object.GetComponent<Dropdown>();
        dropdown != nullptr && dropdown->IsExpanded()) {
        // Collected instead of painted here, so the list covers objects later in the hierarchy and
        // falls outside the masks pushed on the way down.
        expanded.push_back(dropdown);
    }
}

void PaintCanvas(Canvas& canvas, platform::DrawList& list, platform::TextMeasurer& measurer) {
    PaintContext context(list, canvas, measurer, ColumnClip(canvas.GetRuntime().Screen()));
    std::vector<Dropdown*> expanded;
    PaintTree(canvas.Owner(), context, 1.0f, expanded);
    for (Dropdown* dropdown : expanded) {
        dropdown->PaintList(context);
    }
}

}  // namespace

void BuildFrame(Runtime& runtime, platform::DrawList& list) {
    list.Clear();
    // Must come before painting, which reads the rectangles that the layouts set.
    RebuildAllLayouts(runtime);
    platform::TextMeasurer& measurer = runtime.Get<UiDevices>().Measurer();
    const Camera* camera = Camera::Main(runtime);
    list.background = camera != nullptr ? camera->Background() : Color{0.0f, 0.0f, 0.0f, 1.0f};
    if (const auto column = ColumnClip(runtime.Screen())) {
        list.commands.emplace_back(platform::ClipCommand{*column, true});
    }

    const DrawOrder order = DrawOrder::Collect(runtime);
    for (const DrawnInWorld& item : order.world) {
        // An item without a canvas carries a sprite. Sprites need the main camera to be placed, so
        // without one they are left out while canvases are still painted.
        if (item.canvas != nullptr) {
            PaintCanvas(*item.canvas, list, measurer);
        } else if (camera != nullptr) {
            PaintSprite(*item.sprite, *camera, runtime.Screen(), list);
        }
    }
    for (const OrderedCanvas& canvas : order.overlay) {
        PaintCanvas(*canvas.canvas, list, measurer);
    }
    ImmediateGui gui(list, measurer);
    for (GuiComponent* component : order.guis) {
        component->OnGui(gui);
    }
}

void UiFrameDrawer::DrawFrame(Runtime& runtime) {
    platform::Renderer* renderer = runtime.Get<UiDevices>().Renderer();
    if (renderer == nullptr) {
        // Layout runs even when nothing is drawn, so rectangles stay up to date. The drawing path
        // gets its layout from BuildFrame, so neither path does it twice.
        RebuildAllLayouts(runtime);
        return;
    }
    BuildFrame(runtime, list_);
    renderer->Render(list_);
}

void InstallUi(Runtime& runtime) {
    runtime.Set<UiLayer>(std::make_unique<UiLayerAdapter>(runtime));
    runtime.Set<FrameDrawer>(std::make_unique<UiFrameDrawer>());
    runtime.Get<UiInput>();
}

}  // namespace engine::ui
