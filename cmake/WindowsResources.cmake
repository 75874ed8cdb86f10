# What Windows reads from a program's file besides its code: the manifest
# (common controls 6, the system's pixels per inch, no elevation), the
# program's icon and its version, all from the project's one version.
#
#   tombreli_windows_resources(TARGET DESCRIPTION text DESCRIPTION_JA text)
#
# The icon is resource 1 (LoadIconW(instance, MAKEINTRESOURCEW(1))).
enable_language(RC)

set(TOMBRELI_WINDOWS_RESOURCES_DIR ${CMAKE_CURRENT_LIST_DIR}/windows)

# The icon is rendered from the SVG at build time, once for every program.
find_program(TOMBRELI_RSVG_CONVERT rsvg-convert)
find_program(TOMBRELI_ICOTOOL icotool)
if(NOT TOMBRELI_RSVG_CONVERT OR NOT TOMBRELI_ICOTOOL)
    message(FATAL_ERROR "The Windows programs' icon needs rsvg-convert and icotool "
                        "(Debian packages librsvg2-bin and icoutils; scripts/setup.sh --windows)")
endif()
set(TOMBRELI_WINDOWS_ICON ${CMAKE_BINARY_DIR}/windows/tombreli.ico)
add_custom_command(OUTPUT ${TOMBRELI_WINDOWS_ICON}
    COMMAND ${PROJECT_SOURCE_DIR}/packaging/icons/make-ico.sh ${PROJECT_SOURCE_DIR}/packaging/icons/tombreli.svg
            ${TOMBRELI_WINDOWS_ICON}
    DEPENDS ${PROJECT_SOURCE_DIR}/packaging/icons/tombreli.svg ${PROJECT_SOURCE_DIR}/packaging/icons/make-ico.sh
    VERBATIM)
add_custom_target(tombreli_windows_icon DEPENDS ${TOMBRELI_WINDOWS_ICON})

function(tombreli_windows_resources target)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESCRIPTION;DESCRIPTION_JA" "")
    if(NOT arg_DESCRIPTION OR NOT arg_DESCRIPTION_JA)
        message(FATAL_ERROR "tombreli_windows_resources(${target}) needs DESCRIPTION and DESCRIPTION_JA")
    endif()
    set(TOMBRELI_TARGET ${target})
    set(TOMBRELI_FILE_NAME ${target}.exe)
    set(TOMBRELI_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
    set(TOMBRELI_DESCRIPTION "${arg_DESCRIPTION}")
    set(TOMBRELI_DESCRIPTION_JA "${arg_DESCRIPTION_JA}")
    set(dir ${CMAKE_CURRENT_BINARY_DIR}/${target}-resources)
    set(TOMBRELI_MANIFEST ${dir}/${target}.manifest)
    configure_file(${TOMBRELI_WINDOWS_RESOURCES_DIR}/manifest.xml.in ${TOMBRELI_MANIFEST} @ONLY)
    configure_file(${TOMBRELI_WINDOWS_RESOURCES_DIR}/resources.rc.in ${dir}/resources.rc @ONLY)
    set_source_files_properties(${dir}/resources.rc PROPERTIES
        OBJECT_DEPENDS "${TOMBRELI_MANIFEST};${TOMBRELI_WINDOWS_ICON}")
    # A library of its own, so that none of the C++ compiler's options
    # reaches windres.
    add_library(${target}_resources OBJECT ${dir}/resources.rc)
    add_dependencies(${target}_resources tombreli_windows_icon)
    target_sources(${target} PRIVATE $<TARGET_OBJECTS:${target}_resources>)
endfunction()
