# The single-player table: its controller, the table scene driver and theme, the game header,
# the finish popup and the banners. Part of zumbra_table.
target_sources(zumbra_table PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/BannerPopups.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DynamicUiComponent.cpp
    ${CMAKE_CURRENT_LIST_DIR}/FinishFormPopup.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameOverviewControllerCustom.cpp
    ${CMAKE_CURRENT_LIST_DIR}/GameView.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MyPlugin.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PopupPlacement.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SinglePlayerComputerLogic_Controller.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SinglePlayerGameController.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TableTexts.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ThemeController.cpp)
