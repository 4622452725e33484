/*
 * Copies the "connection" settings over the probe settings held in the runtime, changing that
 * entry in place. Members are handled one by one, so a bad value costs only itself a warning and
 * the others still apply.
 */
#include "app/InstallConnectionProbe.h"

#include <string>

#include "online/connection/ConnectionProbeSettings.h"

namespace zumbra::app {

namespace {

// An absent member returns silently; only a present but unusable one is logged. `target` is
// written last, after all checks.
void TakeSeconds(engine::Runtime& runtime, const platform::Json& connection, const char* member,
                 float& target) {
    const auto found = connection.find(member);
    if (found == connection.end()) {
        return;
    }
    // The type is tested before the number is read. 0 is refused, while 0.5 and 3600 are accepted.
    if (!found->is_number() || found->get<double>() <= 0.0 || found->get<double>() > 3600.0) {
        runtime.Log().Warning(std::string("Settings: connection.") + member +
                              " is not a number of seconds in (0, 3600]; the default stays");
        return;
    }
    target = static_cast<float>(found->get<double>());
}

}  // namespace

void InstallConnectionProbe(engine::Runtime& runtime, const platform::Json& settings) {
    const auto found = settings.find("connection");
    if (found == settings.end() || !found->is_object()) {
        return;
    }
    const platform::Json& connection = *found;
    auto& probe = runtime.Get<Marrowgate::Helpers::ConnectionProbeSettings>();
    if (const auto url = connection.find("probeUrl"); url != connection.end()) {
        // A value that is not a text becomes an empty string and so ends in the same warning as a
        // wrong address. The prefixes are matched in lower case only.
        const std::string text = url->is_string() ? url->get<std::string>() : std::string();
        if (text.starts_with("http://") || text.starts_with("https://")) {
            probe.probeUrl = text;
        } else {
            runtime.Log().Warning("Settings: connection.probeUrl is not an http address");
        }
    }
    TakeSeconds(runtime, connection, "probeIntervalSeconds", probe.probeIntervalSeconds);
    TakeSeconds(runtime, connection, "timeoutSeconds", probe.timeoutSeconds);
}

}  // namespace zumbra::app
