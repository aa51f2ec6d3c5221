# What `cmake --install` puts under the prefix for programs that use the
# library: the static library, its headers under include/lumar, a CMake
# package (find_package(Lumar) gives Lumar::lumar) and a pkg-config file.

include(CMakePackageConfigHelpers)

install(TARGETS lumar EXPORT LumarTargets
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR}
  INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lumar)
foreach(dir ${LUMAR_LIBRARY_DIRS})
  install(DIRECTORY ${PROJECT_SOURCE_DIR}/${dir}/ DESTINATION ${CMAKE_INSTALL_INCLUDEDIR}/lumar/${dir}
    FILES_MATCHING PATTERN "*.h")
endforeach()

set(LUMAR_CMAKE_DIR ${CMAKE_INSTALL_LIBDIR}/cmake/Lumar)
install(EXPORT LumarTargets NAMESPACE Lumar:: DESTINATION ${LUMAR_CMAKE_DIR})
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/LumarConfig.cmake.in
  ${PROJECT_BINARY_DIR}/LumarConfig.cmake INSTALL_DESTINATION ${LUMAR_CMAKE_DIR})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/LumarConfigVersion.cmake
  COMPATIBILITY SameMinorVersion)
install(FILES ${PROJECT_BINARY_DIR}/LumarConfig.cmake ${PROJECT_BINARY_DIR}/LumarConfigVersion.cmake
  DESTINATION ${LUMAR_CMAKE_DIR})

# The file finds the prefix from where it lies, so that the tree can be
# installed under any prefix (cmake --install --prefix) and still be right.
file(RELATIVE_PATH LUMAR_PC_PREFIX /root/${CMAKE_INSTALL_LIBDIR}/pkgconfig /root)
configure_file(${CMAKE_CURRENT_LIST_DIR}/lumar.pc.in ${PROJECT_BINARY_DIR}/lumar.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/lumar.pc DESTINATION ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
