/*
 * Chooses the source of the table's texts at each call, so a caller gets the StaticValues texts as
 * soon as that instance exists, even if the built-in ones served before.
 */
#include "table/singleplayer/TableTexts.h"

#include <string>

#include "engine/Runtime.h"
#include "foundation/helpers/StaticValues.h"
#include "platform/DeviceServices.h"

namespace Marrowgate::Controllers {

namespace {

// Held by the runtime, whose reference the language callback keeps; without device services the
// language is English.
class BuiltInTableTexts {
public:
    explicit BuiltInTableTexts(engine::Runtime& runtime) {
        texts.SetDeviceLanguageSource([&runtime]() -> std::string {
            const auto* device = runtime.Find<platform::DeviceServices>();
            return device == nullptr ? std::string("English") : device->SystemLanguage();
        });
    }

    Marrowgate::Helpers::StaticTexts texts;
};

}  // namespace

const Marrowgate::Helpers::StaticTexts& Texts() {
    if (const auto* values = Marrowgate::Helpers::StaticValues::Instance()) {
        return *values;
    }
    return engine::Runtime::Current().Get<BuiltInTableTexts>().texts;
}

}  // namespace Marrowgate::Controllers
