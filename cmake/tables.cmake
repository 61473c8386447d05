# read_table(FILE PATTERN ROWS): the rows of a test table -- every line but
# comments -- into ROWS, each checked against PATTERN, so that a row the
# caller's string(REGEX MATCH) cannot read stops the configure instead of
# making a test that checks nothing. The build configures again when the
# table changes.
function(read_table file pattern out)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${file})
    file(STRINGS ${file} rows REGEX "^[^#]")
    foreach(row ${rows})
        if(NOT row MATCHES "${pattern}")
            get_filename_component(name ${file} NAME)
            message(FATAL_ERROR "${name}: cannot read the row: ${row}")
        endif()
    endforeach()
    set(${out} ${rows} PARENT_SCOPE)
endfunction()
