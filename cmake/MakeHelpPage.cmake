# Builds the help page: converts the plain-text guide with vellicor-convert
# and the default template, then turns the guide's "## id | Heading"
# paragraphs into headings with those ids, so the programs can open the page
# at a section (help.html#options).
#
# Variables: CONVERTER, GUIDE, SETTINGS, TEMPLATE, TITLE, OUTPUT; EMULATOR runs
# the converter of a cross build (Wine), empty otherwise.
set(converted "${OUTPUT}.part")
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          ${EMULATOR} ${CONVERTER} --quiet --overwrite --settings ${SETTINGS} --template ${TEMPLATE}
          --title ${TITLE} --declare-charset=UTF-8 -o ${converted} ${GUIDE}
  RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "vellicor-convert could not convert ${GUIDE}")
endif()
file(READ ${converted} page)
string(REGEX REPLACE "<P>## ([a-z-]+) \\| ([^<\r\n]*)</P>" "<H2 id=\"\\1\">\\2</H2>" page "${page}")
if(NOT page MATCHES "id=\"options\"")
  message(FATAL_ERROR "the help page has no Options section")
endif()
file(WRITE ${OUTPUT} "${page}")
file(REMOVE ${converted})
