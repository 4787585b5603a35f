# cmake -DFILES=<file;...> -DSTAMP=<file> -P CheckFolderIncludes.cmake
#
# Part of radio_folder_library (RadioFolders.cmake). A quoted include is first
# looked for beside the including file, before any include root; written that
# way ("../ModMain.h", "files/ModPreFile.h") it would reach a folder the target
# does not link. Such an include fails here: every include of another folder is
# written from src/ ("core/ModMain.h") and found only through the include roots.
foreach(file IN LISTS FILES)
  get_filename_component(dir ${file} DIRECTORY)
  file(STRINGS ${file} lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*$" "\\1" included "${line}")
    if(EXISTS ${dir}/${included})
      get_filename_component(found ${dir}/${included} ABSOLUTE)
      get_filename_component(found_dir ${found} DIRECTORY)
      if(NOT found_dir STREQUAL dir)
        message(FATAL_ERROR "${file}: #include \"${included}\" is written from the file's own folder and "
                            "reaches another one; write it from src/ (\"core/...\")")
      endif()
    endif()
  endforeach()
endforeach()
file(TOUCH ${STAMP})
