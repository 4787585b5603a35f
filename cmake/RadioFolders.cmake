# One CMake target per source folder, linked so that an include can only point
# down the link order.
#
#   radio_folder_library(<target> <folder>
#                        [SOURCES <file>...] [HEADERS <file>...] [DEPENDS <target>...])
#
#   <target>   the library; name it for what the folder holds (radio_core_records)
#   <folder>   the folder below src/ (core/records); SOURCES and HEADERS are
#              listed relative to it, every one by name (no glob), so that a file
#              is part of the target only when it is written down here
#   DEPENDS    the targets of the folders it uses (linked PUBLIC); only lower
#              folders, never one that links this target
#
# The target gets an include root of its own under the build tree,
# <build>/include/<target>, that holds only its listed headers, as links at their
# paths below src/ (<build>/include/radio_core_records/core/records/FixedStr.h ->
# src/core/records/FixedStr.h). That root is PUBLIC and src/ is never one: the
# target's code, and the code of every target that links it, sees the headers
# of the folders it links and nothing else. An include of a header of a folder
# above (one that is not linked) does not compile: "core/X.h" is found only in
# the roots of linked targets, and an include written from the file's own folder
# that reaches another folder ("../X.h") fails the check the build runs first
# (CheckFolderIncludes.cmake).
#
# A folder without sources becomes an INTERFACE library (headers only). The
# links are made at configure time; a header added to or removed from a folder
# takes effect when it is added to or removed from the list.
#
# Example:
#   radio_folder_library(radio_core_records core/records
#     SOURCES RadioData.cpp
#     HEADERS BinIO.h FixedStr.h RadioData.h Records.h
#     DEPENDS radio_core_text)
function(radio_folder_library target folder)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "SOURCES;HEADERS;DEPENDS")
  if(arg_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "radio_folder_library(${target}): unknown arguments ${arg_UNPARSED_ARGUMENTS}")
  endif()
  set(src_root ${CMAKE_SOURCE_DIR}/src)
  set(folder_dir ${src_root}/${folder})
  set(include_root ${CMAKE_BINARY_DIR}/include/${target})

  # The include root holds exactly the listed headers: made anew at each configure.
  file(REMOVE_RECURSE ${include_root})
  file(MAKE_DIRECTORY ${include_root})
  set(sources "")
  foreach(file ${arg_SOURCES})
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${folder_dir})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "radio_folder_library(${target}): no source ${path}")
    endif()
    list(APPEND sources ${path})
  endforeach()
  set(headers "")
  foreach(file ${arg_HEADERS})
    get_filename_component(path ${file} ABSOLUTE BASE_DIR ${folder_dir})
    if(NOT EXISTS ${path})
      message(FATAL_ERROR "radio_folder_library(${target}): no header ${path}")
    endif()
    file(RELATIVE_PATH below_src ${src_root} ${path})
    if(below_src MATCHES "^\\.\\./")
      message(FATAL_ERROR "radio_folder_library(${target}): ${path} is not below src/")
    endif()
    get_filename_component(link_dir ${include_root}/${below_src} DIRECTORY)
    file(MAKE_DIRECTORY ${link_dir})
    file(CREATE_LINK ${path} ${include_root}/${below_src} SYMBOLIC)
    list(APPEND headers ${path})
  endforeach()
  if(sources)
    add_library(${target} STATIC ${sources} ${headers})
    target_include_directories(${target} PUBLIC ${include_root})
    target_link_libraries(${target} PUBLIC ${arg_DEPENDS})
  else()
    add_library(${target} INTERFACE ${headers})
    target_include_directories(${target} INTERFACE ${include_root})
    target_link_libraries(${target} INTERFACE ${arg_DEPENDS})
  endif()

  # An include written from the file's own folder ("../X.h") is looked for before
  # any include root: each build of the target checks that none reaches another folder.
  set(stamp ${CMAKE_CURRENT_BINARY_DIR}/${target}.includes)
  set(check ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/CheckFolderIncludes.cmake)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${sources};${headers}" -DSTAMP=${stamp} -P ${check}
    DEPENDS ${sources} ${headers} ${check}
    COMMENT "Checking the includes of ${target}"
    VERBATIM)
  add_custom_target(${target}_includes DEPENDS ${stamp})
  add_dependencies(${target} ${target}_includes)
endfunction()
