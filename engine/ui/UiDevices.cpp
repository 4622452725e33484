#include "engine/ui/UiDevices.h"

#include "engine/ui/ApproximateMeasurer.h"

namespace engine::ui {

void RecordingKeyboard::Open(const platform::KeyboardRequest& request) {
    requests_.push_back(request);
    open_ = true;
}

void UiDevices::SetMeasurer(std::shared_ptr<platform::TextMeasurer> measurer) {
    measurer_ = std::move(measurer);
}

void UiDevices::SetKeyboard(std::shared_ptr<platform::OnScreenKeyboard> keyboard) {
    keyboard_ = std::move(keyboard);
}

platform::TextMeasurer& UiDevices::Measurer() {
    // Setting a null measurer therefore brings the fallback back on the next call.
    if (!measurer_) {
        measurer_ = std::make_shared<ApproximateMeasurer>();
    }
    return *measurer_;
}

platform::OnScreenKeyboard& UiDevices::Keyboard() {
    if (!keyboard_) {
        keyboard_ = std::make_shared<RecordingKeyboard>();
    }
    return *keyboard_;
}

}  // namespace engine::ui
