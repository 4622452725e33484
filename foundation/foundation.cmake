# The app foundation: the event bus and its events, keep-one base and screen helpers, the
# StaticValues component, popups, sound, adverts. The texts have their own target in texts/.
file(GLOB_RECURSE ZUMBRA_FOUNDATION_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER ZUMBRA_FOUNDATION_SOURCES EXCLUDE REGEX "/foundation/texts/")
add_library(zumbra_foundation STATIC ${ZUMBRA_FOUNDATION_SOURCES})
add_library(zumbra::foundation ALIAS zumbra_foundation)
target_link_libraries(zumbra_foundation
    PUBLIC zumbra::defaults zumbra::platform zumbra::engine zumbra::ui zumbra::texts
           zumbra::table_rules
    PRIVATE spdlog::spdlog)
