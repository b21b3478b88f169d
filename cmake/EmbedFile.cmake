# Writes a file's bytes as a C++ array: cmake -DIN=file -DOUT=header -DNAME=kName -P EmbedFile.cmake
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}" "// Written by cmake/EmbedFile.cmake from ${IN}\n#pragma once\nstatic const unsigned char ${NAME}[] = {\n${bytes}};\n")
