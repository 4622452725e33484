#pragma once

#include <string>

namespace engine {
class Runtime;
}

// The outward openings both generations of the options share, through the platform's device
// services (nothing happens without them; the platform reports nothing back either way).
namespace Marrowgate::UI {

// Installation data: the feedback address (runtime.Get<FeedbackAddress>() to set it).
struct FeedbackAddress {
    std::string email = "feedback@zumbra.example.com";
};

inline constexpr const char* invitationSubject = "Zumbra Royal";

// "mailto:" + the feedback address + "?subject=" + the encoded product name and version.
[[nodiscard]] std::string FeedbackMailLink(engine::Runtime& runtime);
// The recommendation text, a line break and the store link.
[[nodiscard]] std::string InvitationText(engine::Runtime& runtime);

void OpenFeedbackMail(engine::Runtime& runtime);
void OpenStorePage(engine::Runtime& runtime);
void OpenTutorialVideo(engine::Runtime& runtime);
void ShareInvitation(engine::Runtime& runtime);

}  // namespace Marrowgate::UI
