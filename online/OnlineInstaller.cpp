/*
 * Builds the online layer as one object with four components and copies the settings into their
 * public fields. The coordinator reaches the client and the authentication controller through
 * handles, so both are added before it; the inbox listener is added without any link to the
 * others.
 */
#include "online/OnlineInstaller.h"

#include "online/FirebaseAuthController.h"
#include "online/FirebaseMultiplayerController.h"
#include "online/NetworkingController.h"
#include "online/RetrieveController.h"

namespace Marrowgate::Controllers {

engine::GameObject& InstallOnlineServices(engine::Runtime& runtime,
                                          const OnlineSettings& settings) {
    engine::GameObject& object = runtime.Scenes().CreateObject("FirebaseMultiplayerController");
    object.KeepAcrossLoads();
    auto& client = object.AddComponent<NetworkingController>();
    client.firebaseURL = settings.baseUrl;
    client.isDebug = settings.isDebug;
    client.moveResendLimit = settings.moveResendLimit;
    client.pollSeconds = settings.completionPollSeconds;
    auto& auth = object.AddComponent<FirebaseControllers::FirebaseAuthController>();
    auth.topic = settings.pushTopic;
    object.AddComponent<FirebaseControllers::RetrieveController>();
    auto& coordinator = object.AddComponent<FirebaseMultiplayerController>();
    // The handles are assigned only once AddComponent has returned, so code the coordinator runs
    // while being added cannot count on them.
    coordinator.networkingController = engine::Handle<NetworkingController>(&client);
    coordinator.firebaseAuthController =
        engine::Handle<FirebaseControllers::FirebaseAuthController>(&auth);
    return object;
}

}  // namespace Marrowgate::Controllers
