# Run by `cmake --install`: writes the pkg-config file for the prefix being
# installed to and installs it. Set before including: glui_pc_template (the
# configured .pc.in, with @PC_PREFIX@ left in it), glui_pc_file (where to
# write the result) and glui_pc_destination (relative to the prefix).
file(READ "${glui_pc_template}" glui_pc)
string(REPLACE "@PC_PREFIX@" "${CMAKE_INSTALL_PREFIX}" glui_pc "${glui_pc}")
file(WRITE "${glui_pc_file}" "${glui_pc}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${glui_pc_destination}" TYPE FILE
     FILES "${glui_pc_file}")
