# Includes are written from the repository root ("engine/Runtime.h"), but no target sees the whole
# repository: each compiles against an include folder of its own in the build tree that holds
# links to the source folders it owns, and that folder is a usage requirement like any other. So a
# target finds the headers of its own folders and of the targets it links (PUBLIC links pass them
# on, PRIVATE links do not), and a header of a layer it may not use is not found.
#
#   zumbra_owns(<target> <folder>... [EXCEPT <subfolder>...])
#
# <folder> is relative to the repository root. EXCEPT leaves out direct subfolders that belong to
# another target (engine/ui is not part of the engine target), so the owner's folder is made of
# links to each of its other entries; a new entry there reruns CMake on the next build.
function(zumbra_owns target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "EXCEPT")
    set(root ${PROJECT_BINARY_DIR}/include/${target})
    # Links only: removing the folder never reaches into the sources.
    file(REMOVE_RECURSE ${root})

    set(entries)
    foreach(folder IN LISTS arg_UNPARSED_ARGUMENTS)
        if(NOT IS_DIRECTORY ${PROJECT_SOURCE_DIR}/${folder})
            message(FATAL_ERROR "zumbra_owns(${target}): no folder ${folder}")
        endif()
        set(left_out)
        foreach(subfolder IN LISTS arg_EXCEPT)
            cmake_path(GET subfolder PARENT_PATH parent)
            if(parent STREQUAL folder)
                list(APPEND left_out ${subfolder})
            endif()
        endforeach()
        if(left_out)
            file(GLOB children LIST_DIRECTORIES true CONFIGURE_DEPENDS
                RELATIVE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/${folder}/*)
            list(REMOVE_ITEM children ${left_out})
            list(APPEND entries ${children})
        else()
            list(APPEND entries ${folder})
        endif()
    endforeach()

    foreach(entry IN LISTS entries)
        cmake_path(GET entry PARENT_PATH parent)
        file(MAKE_DIRECTORY ${root}/${parent})
        file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${entry} ${root}/${entry} SYMBOLIC)
    endforeach()

    get_target_property(type ${target} TYPE)
    if(type STREQUAL "EXECUTABLE")
        target_include_directories(${target} PRIVATE ${root})
    elseif(type STREQUAL "INTERFACE_LIBRARY")
        target_include_directories(${target} INTERFACE ${root})
    else()
        target_include_directories(${target} PUBLIC ${root})
    endif()
endfunction()
