# Installs a shared library as a package of its own name, found both by
# find_package(<name>) (imported target <name>::<name>) and by pkg-config
# (module <name>), all in one install component:
#
#   oct_install_package(<name> COMPONENT <component> DESCRIPTION <text>
#                       [REQUIRES <package>...])
#
# REQUIRES names the packages whose headers and libraries the library's own
# public ones need; each is looked for the same two ways.
include(CMakePackageConfigHelpers)
include(GNUInstallDirs)

set(OCT_PACKAGE_TEMPLATES ${CMAKE_CURRENT_LIST_DIR})
foreach(dir LIBDIR INCLUDEDIR)
  if(IS_ABSOLUTE "${CMAKE_INSTALL_${dir}}")
    message(FATAL_ERROR "CMAKE_INSTALL_${dir} must lie below the prefix: "
                        "the installed packages find their files relative to it")
  endif()
endforeach()

function(oct_install_package name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "COMPONENT;DESCRIPTION" "REQUIRES")
  set(cmake_dir ${CMAKE_INSTALL_LIBDIR}/cmake/${name})
  set(pc_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
  set(out ${CMAKE_CURRENT_BINARY_DIR}/package)

  install(TARGETS ${name} EXPORT ${name}-targets
          LIBRARY DESTINATION ${CMAKE_INSTALL_LIBDIR} COMPONENT ${arg_COMPONENT}
          FILE_SET HEADERS COMPONENT ${arg_COMPONENT}
          # for consumers whose CMake predates file sets
          INCLUDES DESTINATION ${CMAKE_INSTALL_INCLUDEDIR})
  install(EXPORT ${name}-targets NAMESPACE ${name}:: DESTINATION ${cmake_dir}
          COMPONENT ${arg_COMPONENT})

  set(OCT_PACKAGE ${name})
  set(OCT_PACKAGE_REQUIRES ${arg_REQUIRES})
  configure_package_config_file(${OCT_PACKAGE_TEMPLATES}/package-config.cmake.in
                                ${out}/${name}-config.cmake INSTALL_DESTINATION ${cmake_dir})
  # Before 1.0 a minor version may change what the headers declare.
  write_basic_package_version_file(${out}/${name}-config-version.cmake
                                   COMPATIBILITY SameMinorVersion)
  install(FILES ${out}/${name}-config.cmake ${out}/${name}-config-version.cmake
          DESTINATION ${cmake_dir} COMPONENT ${arg_COMPONENT})

  # The module finds its prefix from where it lies, as the CMake package
  # does, so that an install made with --prefix or moved still holds.
  file(RELATIVE_PATH pc_to_prefix /${pc_dir} /)
  string(REGEX REPLACE "/$" "" pc_to_prefix ${pc_to_prefix})
  set(PC_PREFIX "\${pcfiledir}/${pc_to_prefix}")
  set(PC_DESCRIPTION ${arg_DESCRIPTION})
  list(JOIN arg_REQUIRES ", " PC_REQUIRES)
  configure_file(${OCT_PACKAGE_TEMPLATES}/package.pc.in ${out}/${name}.pc @ONLY)
  install(FILES ${out}/${name}.pc DESTINATION ${pc_dir} COMPONENT ${arg_COMPONENT})
endfunction()
