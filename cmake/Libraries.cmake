# One imported target per library, named lib::<name>.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)

function(qx_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

qx_library(crypto libcrypto)
qx_library(curl libcurl)
qx_library(fmt fmt)
qx_library(freetype freetype2)
qx_library(gles glesv2)
qx_library(httplib cpp-httplib openssl)
qx_library(lua lua5.4-c++)
qx_library(protobuf protobuf)
qx_library(pugixml pugixml)
qx_library(re2 re2)
qx_library(sdl sdl2)
qx_library(stb stb)
qx_library(x11 x11)
qx_library(xtst xtst)
qx_library(zip libzip)
qx_library(zlib zlib)

# The font of the sample and the tests.
find_file(QX_DEFAULT_FONT wqy-microhei.ttc PATHS /usr/share/fonts/truetype/wqy REQUIRED)

# The archive, because the shared object would load a second Lua.
find_library(LUA_SOCKET liblua5.4-socket.a REQUIRED)

# Only the headers: the machine's library is loaded at run time, when a Java layer is configured.
set(QX_JAVA_HOME /usr/lib/jvm/default-java CACHE PATH "The JDK to build with and to load")
