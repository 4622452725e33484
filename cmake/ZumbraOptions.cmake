# Warnings and sanitizers as INTERFACE targets, so every layer opts in the same way.
add_library(zumbra_warnings INTERFACE)
add_library(zumbra::warnings ALIAS zumbra_warnings)
target_compile_options(zumbra_warnings INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Wsign-conversion
    -Wnon-virtual-dtor -Wold-style-cast -Woverloaded-virtual)
if(ZUMBRA_WERROR)
    target_compile_options(zumbra_warnings INTERFACE -Werror)
endif()

add_library(zumbra_sanitizers INTERFACE)
add_library(zumbra::sanitizers ALIAS zumbra_sanitizers)
if(ZUMBRA_SANITIZE)
    target_compile_options(zumbra_sanitizers INTERFACE
        -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    target_link_options(zumbra_sanitizers INTERFACE -fsanitize=address,undefined)
endif()

# Every project target links this one: warnings, sanitizers, C++20.
add_library(zumbra_defaults INTERFACE)
add_library(zumbra::defaults ALIAS zumbra_defaults)
target_link_libraries(zumbra_defaults INTERFACE zumbra_warnings zumbra_sanitizers)
target_compile_features(zumbra_defaults INTERFACE cxx_std_20)
