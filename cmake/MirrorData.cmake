# Mirrors the data files into the folder of the executables: copies each file
# of SOURCE that is new or changed, and removes the files an earlier run
# copied whose source is gone, so that the build folder holds what an
# installation would (the install check compares the two). Files this script
# did not copy there (the programs, the help page, a settings file) are left
# alone. The list of copied files is kept in MANIFEST.
#
# Variables: SOURCE, DESTINATION, MANIFEST.
cmake_minimum_required(VERSION 3.25)
file(GLOB_RECURSE files LIST_DIRECTORIES false RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)

if(EXISTS ${MANIFEST})
  file(STRINGS ${MANIFEST} copied_before)
  foreach(file IN LISTS copied_before)
    if(NOT file IN_LIST files)
      message(STATUS "Removing ${DESTINATION}/${file}: no longer in ${SOURCE}")
      file(REMOVE ${DESTINATION}/${file})
      # Its folder goes too once nothing is left in it.
      get_filename_component(folder ${DESTINATION}/${file} DIRECTORY)
      file(GLOB left ${folder}/*)
      if(NOT left AND NOT folder STREQUAL DESTINATION)
        file(REMOVE_RECURSE ${folder})
      endif()
    endif()
  endforeach()
endif()

foreach(file IN LISTS files)
  get_filename_component(folder ${DESTINATION}/${file} DIRECTORY)
  file(MAKE_DIRECTORY ${folder})
  file(COPY_FILE ${SOURCE}/${file} ${DESTINATION}/${file} ONLY_IF_DIFFERENT)
endforeach()

list(JOIN files "\n" manifest)
file(WRITE ${MANIFEST} "${manifest}\n")
