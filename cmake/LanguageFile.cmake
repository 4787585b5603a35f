# cmake -DIN=<language file> -DOUT=<copy> -DPROGRAM=<program name> -P LanguageFile.cmake
# Copies a language file, its text 8900 (the program's name) set to the program.
file(READ "${IN}" content)
string(REGEX REPLACE "(^|\n)8900=[^\r\n]*" "\\18900=${PROGRAM}" content "${content}")
file(WRITE "${OUT}.tmp" "${content}")
file(RENAME "${OUT}.tmp" "${OUT}")
