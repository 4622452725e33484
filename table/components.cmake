# The card table's components: cards, places, capture pile, animations, saved match, match clock
# and the builder of the table's objects. The pure rules core is its own target (rules/).
file(GLOB_RECURSE ZUMBRA_TABLE_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER ZUMBRA_TABLE_SOURCES EXCLUDE REGEX "/table/rules/")
add_library(zumbra_table STATIC ${ZUMBRA_TABLE_SOURCES})
add_library(zumbra::table ALIAS zumbra_table)
target_link_libraries(zumbra_table
    PUBLIC zumbra::defaults zumbra::platform zumbra::engine zumbra::ui zumbra::foundation
        zumbra::table_rules)
