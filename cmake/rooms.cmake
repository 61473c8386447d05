# gauge_host_room(NAME USES ROOM... [LIBS LIB...] SOURCES FILE...)
#
# One of gauge-host's rooms (gauge_host/NAME/) as a library that links the
# rooms its USES names and nothing else: `common` (common/), `gauge` (the
# gauge's own folder, gauge/) or another room. Every build
# checks each file of the folder: an include of a room, of common/ or of
# the gauge that USES does not allow fails it, naming the file and line.
# The panel interface, panel_interface/gauges.h, is everyone's.
function(gauge_host_room name)
    cmake_parse_arguments(PARSE_ARGV 1 ROOM "" "" "USES;LIBS;SOURCES")
    set(folder ${CMAKE_CURRENT_SOURCE_DIR}/${name})
    set(allowed "gauge_host/${name}/" "panel_interface/gauges.h")
    set(libraries)
    foreach(use ${ROOM_USES})
        if(use STREQUAL common)
            list(APPEND allowed "common/")
            list(APPEND libraries common)
        elseif(use STREQUAL gauge)
            list(APPEND allowed "gauge/")
            list(APPEND libraries gauge)
        else()
            list(APPEND allowed "gauge_host/${use}/")
            list(APPEND libraries gauge_host_${use})
        endif()
    endforeach()
    add_library(gauge_host_${name} STATIC ${ROOM_SOURCES})
    target_link_libraries(gauge_host_${name} PUBLIC ${libraries} ${ROOM_LIBS})

    file(GLOB files CONFIGURE_DEPENDS ${folder}/*.h)
    list(TRANSFORM ROOM_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    list(APPEND files ${sources})
    set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${name}.includes-checked)
    # Lists cross the command line with | for ;, which would split them.
    string(REPLACE ";" "|" allowed "${allowed}")
    string(REPLACE ";" "|" checked "${files}")
    add_custom_command(OUTPUT ${stamp}
        COMMAND ${CMAKE_COMMAND} -DALLOWED=${allowed} -DFILES=${checked} -DSTAMP=${stamp}
                -P ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
        DEPENDS ${files} ${CMAKE_SOURCE_DIR}/cmake/check_includes.cmake
        COMMENT "Checking what gauge_host/${name}/ includes" VERBATIM)
    add_custom_target(gauge_host_${name}_includes DEPENDS ${stamp})
    add_dependencies(gauge_host_${name} gauge_host_${name}_includes)
endfunction()
