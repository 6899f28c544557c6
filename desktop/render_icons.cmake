# Renders the PNG sizes of the application icon from its SVG while configuring, so that the
# window's resource and the install rules both find plain files. A change to the SVG makes
# the next build configure again and render afresh.
# Sets QUINTREL_ICON_SVG, QUINTREL_ICON_SIZES and QUINTREL_ICON_DIR (quintrel-<size>.png).

set(QUINTREL_ICON_SVG ${CMAKE_CURRENT_LIST_DIR}/quintrel.svg)
set(QUINTREL_ICON_SIZES 48 256)
set(QUINTREL_ICON_DIR ${PROJECT_BINARY_DIR}/icons)

find_program(QUINTREL_RSVG_CONVERT rsvg-convert)
if(NOT QUINTREL_RSVG_CONVERT)
  message(FATAL_ERROR "rsvg-convert (Debian package librsvg2-bin) renders the application icon; "
                      "tools/install-deps.sh installs it")
endif()

set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${QUINTREL_ICON_SVG})
file(MAKE_DIRECTORY ${QUINTREL_ICON_DIR})
foreach(size IN LISTS QUINTREL_ICON_SIZES)
  set(png ${QUINTREL_ICON_DIR}/quintrel-${size}.png)
  if(NOT EXISTS ${png} OR ${QUINTREL_ICON_SVG} IS_NEWER_THAN ${png})
    execute_process(
      COMMAND ${QUINTREL_RSVG_CONVERT} --width ${size} --height ${size} --output ${png}
              ${QUINTREL_ICON_SVG}
      RESULT_VARIABLE rendered)
    if(NOT rendered EQUAL 0)
      file(REMOVE ${png})
      message(FATAL_ERROR "rsvg-convert could not render ${QUINTREL_ICON_SVG} at ${size} px")
    endif()
  endif()
endforeach()
