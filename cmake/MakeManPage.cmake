# Makes a manual page at build time: fills in the version and the date of
# the build (today in UTC, or the date of SOURCE_DATE_EPOCH when that is set,
# for reproducible packages) and compresses the page as Debian installs it
# when GZIP names gzip. The page is only written, and compressed, again when its
# text changes, so a build on the same day touches nothing.
#
# Variables: SOURCE_DIR (holding PAGE.1.in), OUTPUT_DIR, PAGE, VERSION, GZIP.
cmake_minimum_required(VERSION 3.25)
string(TIMESTAMP VELLICOR_BUILD_DATE "%Y-%m-%d" UTC)
set(PROJECT_VERSION ${VERSION})
set(man_page ${OUTPUT_DIR}/${PAGE}.1)
configure_file(${SOURCE_DIR}/${PAGE}.1.in ${man_page} @ONLY)
if(GZIP AND (NOT EXISTS ${man_page}.gz OR ${man_page} IS_NEWER_THAN ${man_page}.gz))
  execute_process(COMMAND ${GZIP} -9 -n -c ${man_page} OUTPUT_FILE ${man_page}.gz
                  RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip could not compress ${man_page}")
  endif()
endif()
