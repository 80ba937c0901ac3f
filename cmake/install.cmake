# Installation as a desktop program, and the Debian package made of it (cpack -G DEB).
#
#   bin/korvel, bin/korvel-cli
#   lib/korvel/korvel-dot.so                       korvel-cli's picture layout, loaded on demand
#   share/korvel/samples/*.txt                     the Open dialog starts here
#   share/applications/korvel.desktop
#   share/icons/hicolor/scalable/apps/korvel.svg   and PNG renderings of it
#   share/man/man1/korvel.1.gz, korvel-cli.1.gz (English), share/man/ru/man1/ (Russian)
#   share/korvel/help/help.*.html                  the help page (F1), for the page too
#   share/korvel/web/korvel.html                   the page in one file, where it was built
#   lib/python3/dist-packages/korvel/              the Python module, for Debian's python3
#
# The window looks for share/ beside bin/ (src/gui/install_paths.cpp): keep the two
# destinations siblings.

set(KORVEL_DATA ${PROJECT_SOURCE_DIR}/data)

# Graphviz's dot layout is linked from Graphviz's private plugin folder, which the
# loader does not search: the window and korvel-cli's layout module keep that folder
# as their run path. korvel-cli finds the module in ../lib/korvel from its own folder.
install(TARGETS korvel-cli RUNTIME DESTINATION bin)
set_target_properties(korvel-cli PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
install(TARGETS korvel-dot LIBRARY DESTINATION lib/korvel)
set_target_properties(korvel-dot PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
if(TARGET korvel)
  install(TARGETS korvel RUNTIME DESTINATION bin)
  set_target_properties(korvel PROPERTIES INSTALL_RPATH_USE_LINK_PATH ON)
endif()

install(DIRECTORY ${PROJECT_SOURCE_DIR}/samples/ DESTINATION share/korvel/samples
        FILES_MATCHING PATTERN "*.txt")
install(DIRECTORY ${KORVEL_DATA}/help/ DESTINATION share/korvel/help
        FILES_MATCHING PATTERN "*.html")
# The page in one file (scripts/web.sh builds it), which works opened from a disk:
# the window's "Копировать ссылку" and korvel-cli --link open it by default.
set(KORVEL_WEB_SITE ${PROJECT_SOURCE_DIR}/build-web/site CACHE PATH "the page's built site (scripts/web.sh)")
install(FILES ${KORVEL_WEB_SITE}/korvel.html DESTINATION share/korvel/web OPTIONAL)

# Manual pages carry the project's version and are installed compressed, as Debian's are:
# the English ones in man1, the Russian ones in ru/man1, where man finds them under a
# Russian locale.
set(korvel_pages korvel-cli)
if(TARGET korvel)
  list(APPEND korvel_pages korvel)
endif()
set(korvel_page_files)
foreach(language IN ITEMS en ru)
  if(language STREQUAL "en")
    set(source ${KORVEL_DATA}/man)
    set(folder ${PROJECT_BINARY_DIR}/man)
    set(destination share/man/man1)
  else()
    set(source ${KORVEL_DATA}/man/${language})
    set(folder ${PROJECT_BINARY_DIR}/man/${language})
    set(destination share/man/${language}/man1)
  endif()
  set(files)
  foreach(page IN LISTS korvel_pages)
    configure_file(${source}/${page}.1.in ${folder}/${page}.1 @ONLY)
    add_custom_command(OUTPUT ${folder}/${page}.1.gz
      COMMAND gzip -9 -n -k -f ${page}.1
      WORKING_DIRECTORY ${folder}
      DEPENDS ${folder}/${page}.1
      VERBATIM)
    list(APPEND files ${folder}/${page}.1.gz)
  endforeach()
  install(FILES ${files} DESTINATION ${destination})
  list(APPEND korvel_page_files ${files})
endforeach()
add_custom_target(korvel_man ALL DEPENDS ${korvel_page_files})

if(TARGET korvel)
  install(FILES ${KORVEL_DATA}/korvel.desktop DESTINATION share/applications)
  install(FILES ${KORVEL_DATA}/icons/korvel.svg DESTINATION share/icons/hicolor/scalable/apps)

  # The PNG sizes are rendered from the SVG at build time, into the theme's layout, so
  # that the window finds them in the build tree as it does installed.
  find_program(KORVEL_RSVG_CONVERT rsvg-convert REQUIRED)
  set(korvel_icon_files)
  foreach(size 32 48 64 128 256)
    set(folder ${PROJECT_BINARY_DIR}/icons/hicolor/${size}x${size}/apps)
    add_custom_command(OUTPUT ${folder}/korvel.png
      COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
      COMMAND ${KORVEL_RSVG_CONVERT} --width=${size} --height=${size}
              --output=${folder}/korvel.png ${KORVEL_DATA}/icons/korvel.svg
      DEPENDS ${KORVEL_DATA}/icons/korvel.svg
      VERBATIM)
    list(APPEND korvel_icon_files ${folder}/korvel.png)
    install(FILES ${folder}/korvel.png DESTINATION share/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(korvel_icons ALL DEPENDS ${korvel_icon_files})
  add_dependencies(korvel_window korvel_icons)
endif()

if(KORVEL_TESTS)
  if(TARGET korvel)
    set(korvel_window_built 1)
  else()
    set(korvel_window_built 0)
  endif()
  add_test(NAME install
    COMMAND bash ${PROJECT_SOURCE_DIR}/tests/install/install_test.sh
            ${PROJECT_BINARY_DIR} ${korvel_window_built})
  set_tests_properties(install PROPERTIES TIMEOUT 300 LABELS quick)
endif()

# The Debian package: cpack -G DEB in the build folder (scripts/package.sh).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME korvel)
set(CPACK_PACKAGE_VENDOR "Korvel team")
set(CPACK_PACKAGE_CONTACT "Korvel team <korvel@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Korvel team <korvel@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "least-cost flow in networks with gains by Jewell's primal-dual method")
# Each line becomes a line of the package's long description.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
  "Korvel computes the least-cost flow through a transport network whose arcs"
  "have a capacity, a unit price and a gain, by Jewell's primal-dual method, and"
  "shows the method at work: every iteration's labels, augmenting path or"
  "absorbing cycle, flows and potentials step are written out, the network is"
  "drawn with the path highlighted, and the solution can be checked for"
  "optimality and balance at any moment. For students and teachers of"
  "operations research."
  "."
  "The package holds the window (korvel), the terminal front end (korvel-cli),"
  "the Python module korvel, their manual pages and sample networks.")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Depends is found from the libraries the programs load (Qt, Graphviz, the C++ runtime).
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# No library to find them by: Qt's Russian texts for the window's dialogs and buttons,
# and the program that writes the handout's PDF.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, weasyprint")
# The Python module is built for this Python's ABI; pandas and NetworkX are inputs it takes.
if(TARGET _korvel)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS
      "python3 (>= ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}), python3 (<< ${Python_VERSION_MAJOR}.${Python_VERSION_MINOR}.99)")
  set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-pandas, python3-networkx")
endif()
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
include(CPack)
