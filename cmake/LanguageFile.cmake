# cmake -DIN=<language file> -DOUT=<copy> -DPROGRAM=<program name> [-DTEXTS=<program's texts>]
#       -P LanguageFile.cmake
# Copies a language file, its text 8900 (the program's name) set to the program.
# TEXTS, a program's own texts (data/<program>/LanguageTexts.ini), holds a
# section for each language file ("[english.ini]") of "id=text" lines: each
# replaces the text of that id, which the language file must hold once.
file(READ "${IN}" content)
string(REGEX REPLACE "(^|\n)8900=[^\r\n]*" "\\18900=${PROGRAM}" content "${content}")

if(TEXTS)
  get_filename_component(file_name "${IN}" NAME)
  file(READ "${TEXTS}" texts)
  string(REPLACE "\r" "" texts "${texts}")
  set(section "")
  while(NOT texts STREQUAL "")
    string(FIND "${texts}" "\n" eol)
    if(eol EQUAL -1)
      set(line "${texts}")
      set(texts "")
    else()
      string(SUBSTRING "${texts}" 0 ${eol} line)
      math(EXPR next "${eol} + 1")
      string(SUBSTRING "${texts}" ${next} -1 texts)
    endif()
    if(line MATCHES "^\\[(.*)\\]$")
      set(section "${CMAKE_MATCH_1}")
    elseif(section STREQUAL file_name AND line MATCHES "^([0-9]+)=(.*)$")
      set(id "${CMAKE_MATCH_1}")
      set(text "${CMAKE_MATCH_2}")
      string(REGEX MATCHALL "(^|\n)${id}=" found "${content}")
      list(LENGTH found count)
      if(NOT count EQUAL 1)
        message(FATAL_ERROR "${TEXTS}: text ${id} stands ${count} times in ${IN}")
      endif()
      string(REPLACE "\\" "\\\\" text "${text}")
      string(REGEX REPLACE "(^|\n)${id}=[^\r\n]*" "\\1${id}=${text}" content "${content}")
    endif()
  endwhile()
endif()

file(WRITE "${OUT}.tmp" "${content}")
file(RENAME "${OUT}.tmp" "${OUT}")
