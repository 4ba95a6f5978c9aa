set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})

# GCC 12 raises -Wrestrict for plain string concatenation, and -Wmaybe-uninitialized for moves of a variant.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -Wno-restrict -Wno-maybe-uninitialized -Wno-missing-field-initializers)

set(QX_SANITIZERS "" CACHE STRING "Sanitizers to build with, as -fsanitize takes them")
if(QX_SANITIZERS)
    add_compile_options(-fsanitize=${QX_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    add_link_options(-fsanitize=${QX_SANITIZERS})
endif()
if(QX_SANITIZERS MATCHES thread)
    # Asio has fences beside its locks, and GCC warns that the sanitizer does not follow them.
    add_compile_options(-Wno-tsan)
endif()

find_program(CCACHE ccache)
if(CCACHE)
    # Paths relative to the checkout let several checkouts share one cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${CMAKE_SOURCE_DIR} CCACHE_NOHASHDIR=1 ${CCACHE})
endif()

find_program(MOLD mold)
if(MOLD)
    add_link_options(-fuse-ld=mold)
endif()

# Sets `result` to every .cpp file below a folder.
function(qx_sources result folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${found} PARENT_SCOPE)
endfunction()
