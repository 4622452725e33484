/*
 * Keeps the carrier object alive across scene loads and looks it up, or the advert controller that
 * goes with it, for other code. Both lookups use the same object name, as a tag or as a plain
 * name, and their results may be null.
 */
#include "foundation/older/MainMenu_PersistantObject.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "foundation/ads/AdmobController.h"

void MainMenu_PersistantObject::Wake() {
    Owner().KeepAcrossLoads();
}

MainMenu_PersistantObject* MainMenu_PersistantObject::FindByTag(engine::Runtime& runtime,
                                                                std::string_view who) {
    engine::GameObject* object = runtime.Scenes().FindWithTag(objectName);
    // A tagged object without this component counts as no carrier, so both cases end in the one
    // warning below.
    auto* carrier = object == nullptr ? nullptr : object->GetComponent<MainMenu_PersistantObject>();
    if (carrier == nullptr) {
        runtime.Log().Warning(std::string(who) + ": no object \"" + std::string(objectName) +
                              "\"; playing single player");
    }
    return carrier;
}

Marrowgate::Controllers::AdmobController* MainMenu_PersistantObject::Adverts(
    engine::Runtime& runtime, bool byTag) {
    engine::SceneManager& scenes = runtime.Scenes();
    engine::GameObject* object = byTag ? scenes.FindWithTag(objectName) : scenes.Find(objectName);
    // Only the object is needed here, not the carrier component on it. Without the object the
    // result is null even when a kept controller exists.
    auto* own = object == nullptr
                    ? nullptr
                    : object->GetComponent<Marrowgate::Controllers::AdmobController>();
    // When an advert controller was kept before the carrier existed, that one is the carrier's.
    return own != nullptr || object == nullptr
               ? own
               : Marrowgate::Controllers::AdmobController::Instance();
}
