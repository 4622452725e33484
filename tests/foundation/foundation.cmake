# Tests of the foundation target; the texts have their own executable in texts/.
file(GLOB ZUMBRA_FOUNDATION_TEST_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
add_executable(zumbra_foundation_tests ${ZUMBRA_FOUNDATION_TEST_SOURCES})
target_link_libraries(zumbra_foundation_tests PRIVATE
    zumbra::foundation zumbra::backend_headless GTest::gtest GTest::gmock GTest::gtest_main)
gtest_discover_tests(zumbra_foundation_tests)
