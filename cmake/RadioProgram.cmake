# The program tree (${RADIO_DIST_DIR}): every program in its own folder with its
# files beside it.

# radio_dist_copy(<output list> <destination folder> <source files>...): copies
# each file into the folder when the source is newer; the copies are appended to
# the list variable <output list> of the caller.
function(radio_dist_copy _radio_out_var dest)
  set(_radio_list ${${_radio_out_var}})
  foreach(src ${ARGN})
    get_filename_component(name ${src} NAME)
    set(out ${dest}/${name})
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dest}
      COMMAND ${CMAKE_COMMAND} -E copy ${src} ${out}
      COMMAND ${CMAKE_COMMAND} -E touch_nocreate ${out}
      DEPENDS ${src}
      COMMENT "Copying ${name} into ${dest}"
      VERBATIM)
    list(APPEND _radio_list ${out})
  endforeach()
  set(${_radio_out_var} ${_radio_list} PARENT_SCOPE)
endfunction()

# radio_testdata_access(<variable> <default> <program>): the access text of a
# program's factory test-data marker (TestData.ini), a setting of the build (32
# letters, digits or underscores) that its profile row compares with. Each program
# has its own, so a marker made for one program does not open another's factory mode.
function(radio_testdata_access var default program)
  set(${var} "${default}" CACHE STRING
      "Access string of the factory test-data marker TestData.ini of ${program} (32 letters, digits or underscores)")
  if(NOT ${var} MATCHES "^[A-Za-z0-9_]+$")
    message(FATAL_ERROR "${var} may hold only letters, digits and underscores")
  endif()
  string(LENGTH "${${var}}" access_length)
  if(NOT access_length EQUAL 32)
    message(FATAL_ERROR "${var} must have 32 characters")
  endif()
endfunction()

# radio_add_program(<name> <data folder> ACCESS <text> [ACCESS_SETTING <variable>]):
# one programming program.
#   <name>          the program: its folder in the tree, its executable, and the
#                   program name of its row of the edition profile table, which
#                   the programs' shared main (apps/common/ProgramMain.cpp) looks up
#   <data folder>   the folder below data/ whose language files and settings file
#                   go into the program's "language" folder (data/<name>/LanguageTexts.ini,
#                   where it exists, holds the texts in which the program's differ)
#   ACCESS          the default of its factory test-data access text, the setting
#                   RADIO_TESTDATA_ACCESS_<name> (or the one ACCESS_SETTING names);
#                   its row reads it as RADIO_MARKER_ACCESS_<name>
# Its Init folder and its BatchFun.ini are written by gen-init from the profile
# row of that name, its splash pictures by gen-splash. The target <name>_files builds the tree's files;
# the program names are kept in the global property RADIO_PROGRAMS, and each
# program's access text, as {"<name>", "<text>"}, in RADIO_PROGRAM_ACCESS_TEXTS.
function(radio_add_program name datafolder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "ACCESS;ACCESS_SETTING" "")
  if(NOT arg_ACCESS OR arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "radio_add_program(${name}): radio_add_program(<name> <data folder> ACCESS <text> "
                        "[ACCESS_SETTING <variable>])")
  endif()
  set(access_var RADIO_TESTDATA_ACCESS_${name})
  if(arg_ACCESS_SETTING)
    set(access_var ${arg_ACCESS_SETTING})
  endif()
  radio_testdata_access(${access_var} ${arg_ACCESS} ${name})
  set(access "${${access_var}}")
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/src/core/edition/EditionProfile.cpp DIRECTORY ${CMAKE_SOURCE_DIR}/src/core
               APPEND PROPERTY COMPILE_DEFINITIONS "RADIO_MARKER_ACCESS_${name}=\"${access}\"")
  set_property(GLOBAL APPEND PROPERTY RADIO_PROGRAM_ACCESS_TEXTS "{\"${name}\", \"${access}\"}")

  set(dir ${RADIO_DIST_DIR}/${name})
  set(outputs "")

  file(GLOB data_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${datafolder}/*.ini)
  if(NOT data_files)
    message(FATAL_ERROR "radio_add_program(${name}): no files in data/${datafolder}")
  endif()
  # The language files name the program (text 8900) and carry its own texts
  # (data/<name>/LanguageTexts.ini, where it has any); the settings file is copied.
  file(GLOB own_texts CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/${name}/LanguageTexts.ini)
  set(texts_args "")
  if(own_texts)
    set(texts_args -DTEXTS=${own_texts})
  endif()
  foreach(src ${data_files})
    get_filename_component(file_name ${src} NAME)
    set(out ${dir}/language/${file_name})
    if(file_name STREQUAL "mysetup.ini")
      radio_dist_copy(outputs ${dir}/language ${src})
    else()
      add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}/language
        COMMAND ${CMAKE_COMMAND} -DIN=${src} -DOUT=${out} -DPROGRAM=${name} ${texts_args}
                -P ${CMAKE_SOURCE_DIR}/cmake/LanguageFile.cmake
        DEPENDS ${src} ${own_texts} ${CMAKE_SOURCE_DIR}/cmake/LanguageFile.cmake
        COMMENT "Writing ${file_name} of ${name}"
        VERBATIM)
      list(APPEND outputs ${out})
    endif()
  endforeach()

  # The stamp lies in the folder itself: a removed folder is written again.
  set(init_dir ${dir}/Init)
  set(init_stamp ${init_dir}/.generated)
  add_custom_command(
    OUTPUT ${init_stamp} ${dir}/BatchFun.ini
    COMMAND gen-init ${init_dir} ${name}
    COMMAND ${CMAKE_COMMAND} -E touch ${init_stamp}
    DEPENDS gen-init
    COMMENT "Writing the initial data files of ${name}"
    VERBATIM)
  list(APPEND outputs ${init_stamp})
  add_test(NAME gen_init_files_${name} COMMAND gen-init --check ${init_dir} ${name})
  set_tests_properties(gen_init_files_${name} PROPERTIES LABELS unit)

  if(NOT RADIO_LOGIC_ONLY)
    set(splash ${dir}/StartE.jpg ${dir}/StartC.jpg)
    add_custom_command(
      OUTPUT ${splash}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
      COMMAND gen-splash ${dir}
      DEPENDS gen-splash
      COMMENT "Drawing the splash pictures of ${name}"
      VERBATIM)
    list(APPEND outputs ${splash})

    add_executable(${name} ${CMAKE_SOURCE_DIR}/apps/common/ProgramMain.cpp)
    target_compile_definitions(${name} PRIVATE RADIO_PROGRAM_NAME="${name}")
    target_link_libraries(${name} PRIVATE radio_program)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  endif()

  add_custom_target(${name}_files ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY RADIO_PROGRAMS ${name})
endfunction()
