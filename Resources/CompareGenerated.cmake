# Runs the text-data generator into a scratch folder and fails when any
# file it writes differs from the committed one in Resources/.
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH})
execute_process(COMMAND ${PYTHON} ${GENERATOR} ${SCRATCH} RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the generator failed (${rc})")
endif()
file(GLOB generated RELATIVE ${SCRATCH} ${SCRATCH}/*)
foreach(name ${generated})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${name} ${COMMITTED}/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(SEND_ERROR "${name} differs from the generator's output: run tools/make_sample_data.py")
  endif()
endforeach()
