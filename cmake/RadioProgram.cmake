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

# radio_add_program(<name> <profile> <data folder>): one programming program.
#   <name>         the program: its folder in the tree, its executable, its
#                  apps/<name>/main.cpp, and the program name of its profile row
#   <profile>      its row of the edition profile table (Edition::<profile>()),
#                  which main.cpp hands to the start-up
#   <data folder>  the folder below data/ whose language files and settings file
#                  go into the program's "language" folder (data/<name>/LanguageTexts.ini,
#                  where it exists, holds the texts in which the program's differ)
# Its Init folder and its BatchFun.ini are written by gen-init from the profile
# row of that name, its splash pictures by gen-splash. The target <name>_files builds the tree's files;
# the program names are kept in the global property RADIO_PROGRAMS.
function(radio_add_program name profile datafolder)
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

    add_executable(${name} ${CMAKE_SOURCE_DIR}/apps/${name}/main.cpp)
    target_compile_definitions(${name} PRIVATE RADIO_PROGRAM_PROFILE=${profile})
    target_link_libraries(${name} PRIVATE radio_program)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${dir})
  endif()

  add_custom_target(${name}_files ALL DEPENDS ${outputs})
  set_property(GLOBAL APPEND PROPERTY RADIO_PROGRAMS ${name})
endfunction()
