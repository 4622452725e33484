#pragma once

namespace engine {
class Runtime;
}

namespace Marrowgate::UI {

// The main menu's reset, without asking: deletes every preference (and saves the empty store),
// signs out through the run's authentication controller where it exists and finished its set-up
// (else has it forget the remembered account), clears the signed-in session that the cloud
// services keep between runs when the controller did not sign out, and loads "Menu" again.
// Without cloud services, or when any of them fails, it still deletes and reloads.
void ResetStoredState(engine::Runtime& runtime);

}  // namespace Marrowgate::UI
