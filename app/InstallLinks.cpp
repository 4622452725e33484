/*
 * Copies addresses from the "links" settings over the built-in ones. Most go into a new AppLinks,
 * which enters the runtime once it is filled; the feedback address is changed in the entry the
 * runtime already holds.
 */
#include "app/InstallLinks.h"

#include <cstddef>
#include <memory>
#include <string>

#include "foundation/texts/AppConstants.h"
#include "foundation/texts/Language.h"
#include "menus/options/OutwardLinks.h"

namespace zumbra::app {

namespace {

// Leaves `target` alone unless the member is a text. The object test lets callers pass a value of
// any type, as the tutorial videos below do.
void TakeText(const platform::Json& object, const char* member, std::string& target) {
    if (!object.is_object()) {
        return;
    }
    const auto found = object.find(member);
    if (found != object.end() && found->is_string()) {
        target = found->get<std::string>();
    }
}

}  // namespace

void InstallLinks(engine::Runtime& runtime, const platform::Json& settings) {
    const auto found = settings.find("links");
    if (found == settings.end() || !found->is_object()) {
        return;
    }
    const platform::Json& links = *found;
    auto values = std::make_unique<Marrowgate::Helpers::AppLinks>();
    TakeText(links, "androidStore", values->androidStoreLink);
    TakeText(links, "iosStore", values->iosStoreLink);
    TakeText(links, "houseAdPicture", values->quorvexAdUrl);
    if (const auto videos = links.find("tutorialVideos"); videos != links.end()) {
        // Videos are keyed by language name in the settings but by index in AppLinks, so
        // youtubeVideoLinks must keep the order of allLanguages.
        for (std::size_t i = 0; i < Marrowgate::Helpers::allLanguages.size(); ++i) {
            const std::string name(
                Marrowgate::Helpers::LanguageName(Marrowgate::Helpers::allLanguages[i]));
            TakeText(*videos, name.c_str(), values->youtubeVideoLinks[i]);
        }
    }
    runtime.Set(std::move(values));
    TakeText(links, "feedbackEmail", runtime.Get<Marrowgate::UI::FeedbackAddress>().email);
}

}  // namespace zumbra::app
