# Scintilla's Win32 layer as the static library `scintilla`, from the sources
# of Debian's package scite that `scripts/setup.sh --windows` fetches and
# checks. Only the editor and its Win32 platform layer: no lexers.
set(TOMBRELI_SCINTILLA_TARBALL ${PROJECT_SOURCE_DIR}/build/downloads/scite_5.3.3.orig.tar.gz
    CACHE FILEPATH "The sources of Debian's package scite 5.3.3 (scripts/setup.sh --windows fetches them)")
if(NOT EXISTS ${TOMBRELI_SCINTILLA_TARBALL})
    message(FATAL_ERROR "Scintilla's sources are missing: ${TOMBRELI_SCINTILLA_TARBALL}\n"
                        "scripts/setup.sh --windows fetches them.")
endif()
set(scintilla_root ${CMAKE_BINARY_DIR}/scintilla-src)
set(scintilla_stamp ${scintilla_root}/unpacked-from.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${TOMBRELI_SCINTILLA_TARBALL})
if(NOT EXISTS ${scintilla_stamp} OR ${TOMBRELI_SCINTILLA_TARBALL} IS_NEWER_THAN ${scintilla_stamp})
    file(REMOVE_RECURSE ${scintilla_root})
    file(ARCHIVE_EXTRACT INPUT ${TOMBRELI_SCINTILLA_TARBALL} DESTINATION ${scintilla_root}
         PATTERNS scintilla/include scintilla/src scintilla/win32 scintilla/License.txt)
    file(WRITE ${scintilla_stamp} "${TOMBRELI_SCINTILLA_TARBALL}\n")
endif()
set(scintilla_dir ${scintilla_root}/scintilla)

file(GLOB scintilla_sources CONFIGURE_DEPENDS ${scintilla_dir}/src/*.cxx)
add_library(scintilla STATIC
    ${scintilla_sources}
    ${scintilla_dir}/win32/HanjaDic.cxx
    ${scintilla_dir}/win32/PlatWin.cxx
    ${scintilla_dir}/win32/ScintillaWin.cxx
)
target_compile_features(scintilla PUBLIC cxx_std_17)
# Its headers as the system's: their warnings are not ours to mend.
target_include_directories(scintilla SYSTEM PUBLIC ${scintilla_dir}/include)
target_include_directories(scintilla PRIVATE ${scintilla_dir}/src)
# GDI drawing: under wine, DirectWrite draws no text at all.
target_compile_definitions(scintilla PRIVATE DISABLE_D2D)
# Built as its authors build it, without the project's warnings, and without
# debugging information, which would make it ten times the size.
target_compile_options(scintilla PRIVATE -w -g0)
target_link_libraries(scintilla PUBLIC gdi32 user32 imm32 ole32 uuid oleaut32 msimg32)
# The unpacked sources, for the licence that the Windows packages carry
# (scintilla/License.txt there).
set(TOMBRELI_SCINTILLA_DIR ${scintilla_root} CACHE INTERNAL "Scintilla's unpacked sources")
