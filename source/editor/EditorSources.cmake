# Editor sources beyond the window itself; listed here so editor work stays in this folder.
# Included from the top-level CMakeLists.txt, hence the absolute paths.
set(SHARDVALE_EDITOR_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/EditorGraphics.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EmbeddedImages.cpp
    ${CMAKE_CURRENT_LIST_DIR}/PerformanceBar.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Presets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorPresets.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorSnapshots.cpp
    ${CMAKE_CURRENT_LIST_DIR}/EditorSeedMenu.cpp)
