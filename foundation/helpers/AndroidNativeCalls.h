#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/Runtime.h"
#include "platform/DeviceServices.h"

namespace Marrowgate::Helpers {

// Static calls into the Android system bridge. There is no Java side here: a call is answered by
// the device layer's fixed set of named queries (platform::native_query), looked up by the
// method name; the Java class only documents where the value comes from on a phone.
class AndroidNativeCalls {
public:
    AndroidNativeCalls() = delete;

    // The answer of the query `methodName` on Android; defaultValue on other platforms, without
    // device services, for an unknown name, or for an answer of another type. T is bool, int or
    // std::string.
    template <class T>
    [[nodiscard]] static T StaticCall(std::string_view methodName, T defaultValue,
                                      std::string_view androidJavaClass) {
        static_cast<void>(androidJavaClass);
        engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
        const platform::DeviceServices* device =
            runtime == nullptr ? nullptr : runtime->Find<platform::DeviceServices>();
        if (device == nullptr || device->Platform() != platform::PlatformKind::Android) {
            return defaultValue;
        }
        return device->NativeQueryOr<T>(methodName, std::move(defaultValue));
    }
};

}  // namespace Marrowgate::Helpers
