# What `cmake --install` puts beside the panel library (which installs
# itself, src/glui/cmake/install.cmake), and the Debian packages that
# `cpack -G DEB` makes of it all. Three components, one package each:
#   viewer   vellumor               bin/vellumor, its man page, the README
#   runtime  libvellumor-glui0      the shared library
#   dev      libvellumor-glui-dev   header, .so link, CMake and pkg-config
#                                   files, the README and the examples
# Build the packages from a tree configured for /usr (the deb preset):
# `make deb`, which installs what CPack's DEB generator needs first, or
#   cmake --preset deb && cmake --build --preset deb && cpack --preset deb
set(vellumor_doc_dir ${CMAKE_INSTALL_DATAROOTDIR}/doc)

install(TARGETS vellumor RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT viewer)
# The installed viewer finds the panel library in the prefix's library
# folder, wherever the prefix is and wherever it is moved: its RPATH is
# relative to the binary. Where the library folder is a system one (a /usr
# install, the Debian packages) it needs no RPATH, and the install takes
# it out; that is decided when installing, as `cmake --install --prefix`
# may put a tree configured for one prefix into another.
if(NOT IS_ABSOLUTE "${CMAKE_INSTALL_LIBDIR}" AND NOT IS_ABSOLUTE "${CMAKE_INSTALL_BINDIR}")
  file(RELATIVE_PATH vellumor_bin_to_lib /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_LIBDIR})
  set_target_properties(vellumor PROPERTIES INSTALL_RPATH "$ORIGIN/${vellumor_bin_to_lib}")
  install(CODE "
    set(system_dirs \"${CMAKE_CXX_IMPLICIT_LINK_DIRECTORIES}\")
    list(FIND system_dirs \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR}\" system_libdir)
    if(NOT system_libdir EQUAL -1)
      file(RPATH_REMOVE FILE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/vellumor\")
    endif()" COMPONENT viewer)
endif()

# The man page, with the version in its header, gzipped as Debian keeps them.
configure_file(${PROJECT_SOURCE_DIR}/docs/vellumor.1.in ${PROJECT_BINARY_DIR}/man/vellumor.1 @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/man/gz/vellumor.1.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_BINARY_DIR}/man/vellumor.1 ${PROJECT_BINARY_DIR}/man/gz/vellumor.1
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/man/gz/vellumor.1
  DEPENDS ${PROJECT_BINARY_DIR}/man/vellumor.1
  VERBATIM)
add_custom_target(vellumor_man ALL DEPENDS ${PROJECT_BINARY_DIR}/man/gz/vellumor.1.gz)
install(FILES ${PROJECT_BINARY_DIR}/man/gz/vellumor.1.gz
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT viewer)

# Each package's documents in share/doc/<package>.
install(FILES README.md DESTINATION ${vellumor_doc_dir}/vellumor COMPONENT viewer)
install(FILES docs/vellumor.png DESTINATION ${vellumor_doc_dir}/vellumor/docs COMPONENT viewer)
install(FILES README.md docs/panel-library.md docs/glui-interface.md DESTINATION ${vellumor_doc_dir}/libvellumor-glui-dev COMPONENT dev)
install(DIRECTORY examples/ DESTINATION ${vellumor_doc_dir}/libvellumor-glui-dev/examples COMPONENT dev)

# --- Debian packages
# Each package's Description is its CPACK_DEBIAN_<COMPONENT>_DESCRIPTION:
# the summary line, then plain lines that CPack indents (an empty line
# becomes " ."). CPACK_PACKAGE_DESCRIPTION_SUMMARY would go before it.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellumor)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Vellumor")
set(CPACK_PACKAGE_CONTACT "Vellumor developers <vellumor@localhost>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL viewer runtime dev)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # name_version_arch.deb
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
# The run-time dependencies from the binaries themselves, and a shlibs file
# for the library so that programs built on it get theirs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS ON)
set(CPACK_DEBIAN_PACKAGE_GENERATE_SHLIBS_POLICY ">=")
# dpkg-shlibdeps runs in each component's staging folder: the viewer's
# finds our library in the runtime component's beside it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS_PRIVATE_DIRS ../runtime${CPACK_PACKAGING_INSTALL_PREFIX}/${CMAKE_INSTALL_LIBDIR})
# A component's DEPENDS become "package (= version)" dependencies.
set(CPACK_DEBIAN_ENABLE_COMPONENT_DEPENDS ON)
set(CPACK_COMPONENT_VIEWER_DEPENDS runtime)
set(CPACK_COMPONENT_DEV_DEPENDS runtime)

set(CPACK_DEBIAN_VIEWER_PACKAGE_NAME vellumor)
set(CPACK_DEBIAN_VIEWER_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_VIEWER_DESCRIPTION "interactive OpenGL viewer with control panels
Vellumor shows one GLUT primitive (cube, sphere, cone, torus, the Platonic
solids or the teapot), wire or solid, in one of thirteen colours, with two
control panels beside it to choose, move, turn and scale it. Every input
event and every change of a control is logged on standard output.")

set(CPACK_DEBIAN_RUNTIME_PACKAGE_NAME libvellumor-glui${PROJECT_VERSION_MAJOR})
set(CPACK_DEBIAN_RUNTIME_PACKAGE_SECTION libs)
set(CPACK_DEBIAN_RUNTIME_DESCRIPTION "control panels for GLUT programs (GLUI interface) - library
Vellumor's panel library: control panels in GLUT subwindows (panels,
rollouts, check boxes, radio groups, buttons, list boxes, spinners,
translation pads, an arcball) with live variables and callbacks, offering
the GLUI programming interface.

This package has the shared library.")

set(CPACK_DEBIAN_DEV_PACKAGE_NAME libvellumor-glui-dev)
set(CPACK_DEBIAN_DEV_PACKAGE_SECTION libdevel)
# The header includes GL/glut.h (and so GL/gl.h and GL/glu.h, which GLUT's
# development package brings); the CMake and pkg-config files look for
# GLUT, GL and X11. The library calls nothing of GLU.
set(CPACK_DEBIAN_DEV_PACKAGE_DEPENDS "libglut-dev | freeglut3-dev, libgl-dev, libx11-dev")
set(CPACK_DEBIAN_DEV_DESCRIPTION "control panels for GLUT programs (GLUI interface) - development files
Vellumor's panel library: control panels in GLUT subwindows (panels,
rollouts, check boxes, radio groups, buttons, list boxes, spinners,
translation pads, an arcball) with live variables and callbacks, offering
the GLUI programming interface.

This package has the header (include <GL/glui.h> with the include folder
/usr/include/vellumor-glui), the CMake package VellumorGLUI (target
VellumorGLUI::glui), the pkg-config file vellumor-glui and examples. It
installs beside any other library with this interface.")

include(CPack)
