# Shared build rules. Every folder of sources becomes one small static library, so that a
# change in one area rebuilds and links only what depends on it.

if(CORVEXA_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

if(CORVEXA_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
        message(FATAL_ERROR "CORVEXA_FUZZ needs clang (configure with CXX=clang++-14)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address)
endif()

function(corvexa_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        # GCC 12 reports std::optional members as "maybe uninitialized" once it inlines deeply
        # (-O2 and above); the reports are false and differ between build types.
        target_compile_options(${target} PRIVATE -Wno-maybe-uninitialized)
    endif()
    if(CORVEXA_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# corvexa_library(<name> DIR <folder> [DEPS <targets...>])
# A static library of every .cpp/.h directly inside <folder>.
function(corvexa_library name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp ${ARG_DIR}/*.h)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
    corvexa_warnings(${name})
endfunction()

# corvexa_test(<name> DIR <folder> [DEPS <targets...>])
# One GoogleTest executable per folder, run by CTest with a throw-away home and no display.
function(corvexa_test name)
    cmake_parse_arguments(ARG "" "DIR" "DEPS" ${ARGN})
    file(GLOB sources CONFIGURE_DEPENDS ${ARG_DIR}/*.cpp)
    add_executable(${name} ${sources})
    target_link_libraries(${name} PRIVATE corvexa_test_support ${ARG_DEPS})
    corvexa_warnings(${name})
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;CORVEXA_SOURCE_DIR=${PROJECT_SOURCE_DIR}"
        TIMEOUT 600)
endfunction()
