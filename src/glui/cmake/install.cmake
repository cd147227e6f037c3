# Installs the panel library for other programs (included by ../CMakeLists.txt):
#   lib/libvellumor-glui.so.MAJOR, .so.VERSION   component runtime
#   lib/libvellumor-glui.so or .a                component dev
#   include/vellumor-glui/GL/glui.h              component dev
#   lib/cmake/VellumorGLUI/                      component dev: find_package(VellumorGLUI CONFIG)
#   lib/pkgconfig/vellumor-glui.pc               component dev: pkg-config vellumor-glui
# The header sits in a folder of its own, which the CMake target and the .pc
# file put on the include path, so that `#include <GL/glui.h>` finds ours and
# a system copy of another implementation in include/GL/ stays untouched.
include(CMakePackageConfigHelpers)

set(glui_include_dir ${CMAKE_INSTALL_INCLUDEDIR}/${VELLUMOR_GLUI_NAME})
set(glui_cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/VellumorGLUI)
get_target_property(glui_type glui TYPE)

install(TARGETS glui EXPORT VellumorGLUITargets
  LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT runtime NAMELINK_COMPONENT dev
  ARCHIVE DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT dev)
install(FILES ${CMAKE_CURRENT_SOURCE_DIR}/include/GL/glui.h
              ${CMAKE_CURRENT_BINARY_DIR}/include/GL/vellumor_glui_version.h
        DESTINATION ${glui_include_dir}/GL COMPONENT dev)

# The CMake package. A static library brings its private dependency (Xlib)
# into the programs that link it, so its package looks for that too.
if(glui_type STREQUAL "STATIC_LIBRARY")
  set(VELLUMOR_GLUI_STATIC 1)
else()
  set(VELLUMOR_GLUI_STATIC 0)
endif()
install(EXPORT VellumorGLUITargets NAMESPACE VellumorGLUI:: DESTINATION ${glui_cmake_dir} COMPONENT dev)
configure_package_config_file(${CMAKE_CURRENT_LIST_DIR}/VellumorGLUIConfig.cmake.in
  ${CMAKE_CURRENT_BINARY_DIR}/VellumorGLUIConfig.cmake
  INSTALL_DESTINATION ${glui_cmake_dir})
# While the major number is 0, a new minor version may break programs.
if(PROJECT_VERSION_MAJOR EQUAL 0)
  set(glui_compatibility SameMinorVersion)
else()
  set(glui_compatibility SameMajorVersion)
endif()
write_basic_package_version_file(${CMAKE_CURRENT_BINARY_DIR}/VellumorGLUIConfigVersion.cmake
  COMPATIBILITY ${glui_compatibility})
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/VellumorGLUIConfig.cmake
              ${CMAKE_CURRENT_BINARY_DIR}/VellumorGLUIConfigVersion.cmake
        DESTINATION ${glui_cmake_dir} COMPONENT dev)

# The pkg-config file. Its prefix is the one installed to, known only at
# install time (`cmake --install build --prefix P`, or /usr under cpack), so
# the file is written then.
if(VELLUMOR_GLUI_STATIC)
  set(glui_pc_libs_private "-lstdc++ -lm")
else()
  set(glui_pc_libs_private "")
endif()
set(PC_PREFIX "@PC_PREFIX@")  # left for the install step
configure_file(${CMAKE_CURRENT_LIST_DIR}/vellumor-glui.pc.in
               ${CMAKE_CURRENT_BINARY_DIR}/vellumor-glui.pc.in @ONLY)
install(CODE "
  set(glui_pc_template \"${CMAKE_CURRENT_BINARY_DIR}/vellumor-glui.pc.in\")
  set(glui_pc_file \"${CMAKE_CURRENT_BINARY_DIR}/install/${VELLUMOR_GLUI_NAME}.pc\")
  set(glui_pc_destination \"${CMAKE_INSTALL_LIBDIR}/pkgconfig\")
  include(\"${CMAKE_CURRENT_LIST_DIR}/write_pc.cmake\")
" COMPONENT dev)
