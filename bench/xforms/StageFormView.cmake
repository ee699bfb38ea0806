# Stages the form view for its benchmarks (cmake -DSOURCE_DIR=<sources>
# -DSTAGE=<folder> -P StageFormView.cmake): the program's QML as in the
# sources, so the form engine finds the neighbours it imports (the record
# log of app/qml/Portal), with the test stand-ins of the controls not built
# yet (left out once the real file exists), and the harnesses beside it in
# bench/xforms.
foreach(variable SOURCE_DIR STAGE)
  if(NOT ${variable})
    message(FATAL_ERROR "StageFormView.cmake needs -D${variable}=...")
  endif()
endforeach()
set(xforms_qml "${SOURCE_DIR}/app/qml/XForms")
set(standins_dir "${SOURCE_DIR}/tests/app/qml/standins/XForms")

file(REMOVE_RECURSE "${STAGE}")
file(COPY "${SOURCE_DIR}/app/qml" DESTINATION "${STAGE}/app")
file(GLOB standins RELATIVE "${standins_dir}" "${standins_dir}/*")
foreach(standin IN LISTS standins)
  if(NOT EXISTS "${xforms_qml}/${standin}")
    file(COPY "${standins_dir}/${standin}" DESTINATION "${STAGE}/app/qml/XForms")
  endif()
endforeach()
foreach(harness FormLoad.qml PickerFormLoad.qml ChoiceControls.qml BenchFormData.qml)
  file(COPY "${SOURCE_DIR}/bench/xforms/${harness}" DESTINATION "${STAGE}/bench/xforms")
endforeach()
