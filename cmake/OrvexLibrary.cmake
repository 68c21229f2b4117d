# orvex_library(NAME SOURCES... DEPENDS LIBRARIES...): a static library of the sources of the
# calling folder; every library includes by paths from src/ ("platform/text/SjisCodec.h").
function(orvex_library name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;DEPENDS")
    add_library(${name} STATIC ${arg_SOURCES})
    target_link_libraries(${name} PUBLIC ${arg_DEPENDS})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src
                                              ${PROJECT_BINARY_DIR}/src/generated)
endfunction()
