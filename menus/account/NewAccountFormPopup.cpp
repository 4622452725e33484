/*
 * Turns typing into delayed name checks and the answers into the state of the create button.
 * InputChanged restarts the wait, Update raises the check once the wait is over, and
 * UniqueNameResultHandler decides whether an answer still fits the field. The members time,
 * requestSent, checkedName_ and checksOutstanding_ link these steps and must change together. The
 * flag picker is separate and meets the name only in Create.
 */
#include "menus/account/NewAccountFormPopup.h"

#include "engine/Runtime.h"
#include "foundation/bus/EventManager.h"
#include "foundation/texts/StaticTexts.h"
#include "menus/account/AccountFields.h"
#include "menus/common/MenuServices.h"
#include "platform/PreferencesStore.h"

using namespace Marrowgate;
using EventManagement::EventManager;
using EventManagement::Listener;
using namespace EventManagement::GameEvents;

namespace {

constexpr const char* searchingCaption = "Searching";

}  // namespace

void NewAccountFormPopup::BecameActive() {
    GetRuntime().Get<EventManager>().AddListener(
        Listener<&NewAccountFormPopup::UniqueNameResultHandler>(this));
}

void NewAccountFormPopup::BecameInactive() {
    GetRuntime().Get<EventManager>().RemoveListener(
        Listener<&NewAccountFormPopup::UniqueNameResultHandler>(this));
}

void NewAccountFormPopup::Start() {
    const Helpers::StaticTexts& texts = UI::Texts(GetRuntime());
    UI::SetText(titleText, texts.GetNewAccountFormTitleString());
    UI::SetText(explainingText, texts.GetExplainingTextString());
    UI::SetText(createButtonText, texts.GetCreateString());
    UI::SetText(flagText, texts.GetSelectFlagString());
    // The first picture matches the default selectedFlag of 0.
    if (auto* picture = flag.Get(); picture != nullptr && !dropOptions.empty()) {
        picture->SetSprite(dropOptions.front());
    }
    engine::GameObject* container = countryCotainer.Get();
    const engine::GameObject* buttonTemplate = countryObject.Get();
    if (container == nullptr || buttonTemplate == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < dropOptions.size(); ++i) {
        engine::GameObject& copy = engine::Instantiate(*buttonTemplate, container);
        // Switched on explicitly, so the template itself can stay inactive.
        copy.SetActive(true);
        if (auto* image = copy.GetComponent<engine::ui::Image>()) {
            image->SetSprite(dropOptions[i]);
        }
        if (auto* button = copy.GetComponent<engine::ui::Button>()) {
            // The position in dropOptions is the flag's id, and each listener captures its own
            // copy of it.
            const int id = static_cast<int>(i);
            // The listener reaches the form through a handle that it tests on each click, not
            // through a bare pointer.
            engine::Handle<NewAccountFormPopup> self(this);
            button->OnClickEvent().AddListener([self, id] {
                if (auto* form = self.Get()) {
                    form->SelectFlag(id);
                }
            });
        }
    }
}

void NewAccountFormPopup::Update() {
    // The update that completes the wait still returns, and the check goes out on the next one: at
    // 0.5 s a frame, time reaches 1.5 after three updates and the fourth sends. As time starts at
    // 2.0, a name already in the field is checked without any wait.
    if (time < waitTime) {
        time += static_cast<float>(GetRuntime().Time().DeltaTime());
        return;
    }
    if (requestSent) {
        return;
    }
    const std::string name = GetName();
    // requestSent stays false for a blank name, so later updates keep looking until there is one.
    if (name.empty()) {
        return;
    }
    // Stays true after the answer too, until InputChanged clears it; this is what limits an edit
    // to one check. The state is complete before the event is raised, so an answer within that
    // call would be judged correctly.
    requestSent = true;
    checkedName_ = name;
    ++checksOutstanding_;
    UI::Raise(GetRuntime(), CheckUniqueNameEvent(name));
}

// Blanks inside the name are kept: for "  Al Bo " first is 2 and last is 6, so 5 characters from
// position 2 give "Al Bo". A field of blanks alone gives an empty name.
std::string NewAccountFormPopup::GetName() const {
    const auto* field = playerName.Get();
    if (field == nullptr) {
        return {};
    }
    const std::string& typed = field->Text();
    const auto first = typed.find_first_not_of(' ');
    if (first == std::string::npos) {
        return {};
    }
    const auto last = typed.find_last_not_of(' ');
    return typed.substr(first, last - first + 1);
}

void NewAccountFormPopup::InputChanged() {
    requestSent = false;
    UI::SetText(buttonText, searchingCaption);
    // The button goes off at once, since the last answer was for the text before this edit.
    SetCreatable(false);
    time = 0.0f;
}

void NewAccountFormPopup::UniqueNameResultHandler(const UniqueNameResultEvent& eventDetails) {
    // Counted before any filtering, so ignored answers are counted off as well; the test keeps an
    // answer to no check of this form from taking the count below 0.
    if (checksOutstanding_ > 0) {
        --checksOutstanding_;
    }
    // An answer counts only for the name in the field now: one that names another name, one
    // that comes after an edit, or (when the answer names none) one that may belong to an
    // earlier check still on its way, is left unapplied.
    const bool current = requestSent && GetName() == checkedName_;
    // With two checks out, the first answer without a name lowers the count to 1 and is ignored;
    // the second lowers it to 0 and is applied.
    const bool forThisName = eventDetails.Username.empty() ? checksOutstanding_ == 0
                                                           : eventDetails.Username == checkedName_;
    if (!current || !forThisName) {
        return;
    }
    const Helpers::StaticTexts& texts = UI::Texts(GetRuntime());
    UI::SetText(buttonText, eventDetails.IsUnique ? texts.GetCreateUserString()
                                                  : texts.GetUsernameInUseString());
    SetCreatable(eventDetails.IsUnique);
}

void NewAccountFormPopup::OpenFlagSelect() {
    if (auto* panel = countrySelect.Get()) {
        panel->SetActive(true);
    }
}

void NewAccountFormPopup::SelectFlag(int id) {
    // An id out of range changes nothing and leaves the panel open.
    if (id < 0 || static_cast<std::size_t>(id) >= dropOptions.size()) {
        return;
    }
    selectedFlag = id;
    if (auto* picture = flag.Get()) {
        picture->SetSprite(dropOptions[static_cast<std::size_t>(id)]);
    }
    if (auto* panel = countrySelect.Get()) {
        panel->SetActive(false);
    }
}

void NewAccountFormPopup::Create() {
    const std::string name = GetName();
    if (name.empty()) {
        return;
    }
    engine::Runtime& runtime = GetRuntime();
    // Tested before anything is logged or stored, so a refusal leaves the preferences as they were
    // and the popup open for another try. An empty function skips the test.
    if (isSignedIn && !isSignedIn()) {
        // The name is stored for a user; without one it would be lost.
        runtime.Log().Warning("Display name not created: no user is signed in");
        UI::ShowErrorMessage(runtime, UI::Texts(runtime).GetConnectionErrorText());
        return;
    }
    UI::LogAnalyticsEvent(runtime, "Multiplayer", "Login", "MultiplayerLoginCreated");
    std::string flagName;
    // The cast turns a negative id into a huge number, so this one comparison rejects it along
    // with ids past the end and an empty list. The flag name then stays empty, while the id is
    // stored as it is.
    if (static_cast<std::size_t>(selectedFlag) < dropOptions.size() &&
        dropOptions[static_cast<std::size_t>(selectedFlag)] != nullptr) {
        flagName = dropOptions[static_cast<std::size_t>(selectedFlag)]->name;
    }
    platform::PreferencesStore& preferences = UI::Preferences(runtime);
    // The id is a position in dropOptions, so reordering that list changes which flag a stored id
    // means.
    preferences.SetInt("FlagId", selectedFlag);
    preferences.SetString("FlagName", flagName);
    UI::Raise(runtime, SetPlayerNameEvent(name, flagName));
    UI::HidePopup(thisPopup);
}

void NewAccountFormPopup::Cancel() {
    UI::HidePopup(thisPopup);
}

void NewAccountFormPopup::SetCreatable(bool creatable) {
    if (auto* button = createButton.Get()) {
        button->SetInteractable(creatable);
    }
}

// Each handle of the form needs its line here. The sprites in dropOptions are plain pointers and
// are not remapped, so a copy shows the same pictures.
void NewAccountFormPopup::RemapReferences(const engine::CopyMap& map) {
    playerName = map.Remap(playerName);
    createButton = map.Remap(createButton);
    buttonText = map.Remap(buttonText);
    thisPopup = map.Remap(thisPopup);
    flag = map.Remap(flag);
    countrySelect = map.Remap(countrySelect);
    countryCotainer = map.Remap(countryCotainer);
    countryObject = map.Remap(countryObject);
    titleText = map.Remap(titleText);
    explainingText = map.Remap(explainingText);
    createButtonText = map.Remap(createButtonText);
    flagText = map.Remap(flagText);
}
