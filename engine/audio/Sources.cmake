# Sound players, the mixer and the recording device; built into zumbra_ui.
target_sources(zumbra_ui PRIVATE
    ${CMAKE_CURRENT_LIST_DIR}/Audio.cpp
    ${CMAKE_CURRENT_LIST_DIR}/AudioMixer.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RecordingAudioDevice.cpp)
