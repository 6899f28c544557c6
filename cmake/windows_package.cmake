# The Windows package: `cpack` in a Windows build folder makes
# quintrel-<version>-windows-x86_64.zip holding quintrel-cli.exe, which needs no DLL, the
# README, and the menu engine's C sources for the firmware, where the project has them.
# The Qt window is not built for Windows here, so the ZIP holds the command line only.

if(TARGET quintrel-cli)
  install(TARGETS quintrel-cli RUNTIME DESTINATION .)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION .)

# Whatever C sources the engine's folder holds when the build is configured.
file(GLOB QUINTREL_ENGINE_SOURCES CONFIGURE_DEPENDS
     ${PROJECT_SOURCE_DIR}/engine/*.c ${PROJECT_SOURCE_DIR}/engine/*.h)
if(QUINTREL_ENGINE_SOURCES)
  install(FILES ${QUINTREL_ENGINE_SOURCES} DESTINATION engine)
endif()

set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME quintrel)
set(CPACK_PACKAGE_VENDOR "The Quintrel developers")
set(CPACK_PACKAGE_FILE_NAME quintrel-${PROJECT_VERSION}-windows-x86_64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)

include(CPack)
