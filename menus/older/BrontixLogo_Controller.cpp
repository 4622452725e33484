/*
 * Answers a tap on the logo by raising the button click sound and then opening the feedback mail.
 */
#include "menus/older/BrontixLogo_Controller.h"

#include "foundation/events/SoundEvents.h"
#include "menus/common/MenuServices.h"
#include "menus/options/OutwardLinks.h"

void BrontixLogo_Controller::OnClick() {
    Marrowgate::UI::Raise(GetRuntime(), Marrowgate::EventManagement::GameEvents::PlaySfxEvent(
                                            Marrowgate::Enums::SfxType::ButtonClick));
    Marrowgate::UI::OpenFeedbackMail(GetRuntime());
}
