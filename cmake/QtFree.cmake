# Targets without Qt: the project turns Qt's code generators on for every
# target (qt_standard_project_setup), which would scan these sources for
# nothing on every build.
function(vellicor_qt_free target)
  set_target_properties(${target} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
endfunction()
