# Cross-builds for 64-bit Windows with Debian's MinGW-w64 (posix threads: the win32 flavour has no
# std::thread), linked by lld: the MinGW linker takes minutes on the Debug executables.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(QUORIX_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUORIX_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUORIX_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUORIX_MINGW_TRIPLE}-windres)

# Libraries built for the target by tools/build-windows-image-libs.sh land in this prefix.
set(QUORIX_WINDOWS_PREFIX "" CACHE PATH "Prefix of the image libraries built for Windows")
set(CMAKE_FIND_ROOT_PATH /usr/${QUORIX_MINGW_TRIPLE} ${QUORIX_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian's gcc is built --with-ld, so its collect2 runs the MinGW linker whatever -fuse-ld says. The
# driver looks for collect2 on its program search path (-B) first: the one made here hands the link
# line to lld instead, without the LTO plugin's options (lld picks its MinGW driver from "-m i386pep").
find_program(QUORIX_LLD NAMES ld.lld ld.lld-14 REQUIRED)
set(QUORIX_LLD_DIR ${CMAKE_BINARY_DIR}/lld-link)
file(WRITE ${QUORIX_LLD_DIR}/collect2 "#!/bin/sh
skip=
for arg; do
    shift
    if [ -n \"$skip\" ]; then skip=; continue; fi
    case \"$arg\" in
        -plugin) skip=1 ;;
        -plugin-opt=*) ;;
        *) set -- \"$@\" \"$arg\" ;;
    esac
done
exec ${QUORIX_LLD} \"$@\"
")
file(CHMOD ${QUORIX_LLD_DIR}/collect2 PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)

# A static runtime: the .exe runs without MinGW's DLLs beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-B${QUORIX_LLD_DIR} -static -static-libgcc -static-libstdc++")
set(CMAKE_SHARED_LINKER_FLAGS_INIT "-B${QUORIX_LLD_DIR} -static-libgcc -static-libstdc++")
set(CMAKE_MODULE_LINKER_FLAGS_INIT "-B${QUORIX_LLD_DIR} -static-libgcc -static-libstdc++")
