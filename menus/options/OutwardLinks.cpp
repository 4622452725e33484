/*
 * Builds the mail link and the invitation from the runtime's data and texts, then hands them to
 * the device services. The three link openers share one helper, while sharing asks the service
 * directly.
 */
#include "menus/options/OutwardLinks.h"

#include <string_view>

#include "engine/Runtime.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/common/MenuServices.h"
#include "platform/DeviceServices.h"

namespace Marrowgate::UI {

namespace {

void Open(engine::Runtime& runtime, std::string_view link) {
    if (auto* device = runtime.Find<platform::DeviceServices>()) {
        // The result is dropped explicitly, so callers cannot tell whether the link opened.
        static_cast<void>(device->OpenLink(link));
    }
}

}  // namespace

std::string FeedbackMailLink(engine::Runtime& runtime) {
    // Nothing is encoded here, so the subject text has to arrive URL-encoded; a raw "&" in it
    // would start a new mailto field.
    return "mailto:" + runtime.Get<FeedbackAddress>().email +
           "?subject=" + Texts(runtime).GetZumbraRoyalFeedbackForEmailString();
}

std::string InvitationText(engine::Runtime& runtime) {
    const Helpers::StaticTexts& texts = Texts(runtime);
    return texts.GetRecommendMessageString() + "\n" + texts.AndroidStoreLink();
}

void OpenFeedbackMail(engine::Runtime& runtime) {
    Open(runtime, FeedbackMailLink(runtime));
}

void OpenStorePage(engine::Runtime& runtime) {
    Open(runtime, Texts(runtime).AndroidStoreLink());
}

void OpenTutorialVideo(engine::Runtime& runtime) {
    Open(runtime, Texts(runtime).GetYoutubeVideoLink());
}

void ShareInvitation(engine::Runtime& runtime) {
    if (auto* device = runtime.Find<platform::DeviceServices>()) {
        device->ShareText(invitationSubject, InvitationText(runtime));
    }
}

}  // namespace Marrowgate::UI
