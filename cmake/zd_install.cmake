# Installing like a desktop game: the program in bin/, its resources in share/zire-daziv/ (the built
# pictures and sounds, and the source assets it reads: scene and templates, not the art sources),
# a launcher in share/applications/ and the icon in share/icons/hicolor/. The program finds
# share/zire-daziv/ beside its own bin/ folder, so the whole prefix can be moved.
include(GNUInstallDirs)
set(ZD_SHARE_DIR "${CMAKE_INSTALL_DATADIR}/zire-daziv")

install(TARGETS zire-daziv RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}")
install(DIRECTORY "${ZD_GENERATED_ASSETS}/" DESTINATION "${ZD_SHARE_DIR}" PATTERN manifest.txt EXCLUDE)
file(GLOB zd_source_assets CONFIGURE_DEPENDS LIST_DIRECTORIES true "${ZD_SOURCE_ASSETS}/*")
list(REMOVE_ITEM zd_source_assets "${ZD_SOURCE_ASSETS}/art")
foreach(entry ${zd_source_assets})
  if(IS_DIRECTORY "${entry}")
    install(DIRECTORY "${entry}" DESTINATION "${ZD_SHARE_DIR}")
  else()
    install(FILES "${entry}" DESTINATION "${ZD_SHARE_DIR}")
  endif()
endforeach()

configure_file("${CMAKE_SOURCE_DIR}/cmake/zire-daziv.desktop.in" "${CMAKE_BINARY_DIR}/zire-daziv.desktop" COPYONLY)
install(FILES "${CMAKE_BINARY_DIR}/zire-daziv.desktop" DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")

# The icon is drawn from the built art, so only a build that makes the art has one.
if(TARGET zd_art AND ZD_RSVG_CONVERT)
  set(zd_icon_dir "${CMAKE_BINARY_DIR}/icon")
  set(zd_icon_source "${CMAKE_BINARY_DIR}/tools/art/work/characters/1.svg")
  add_custom_command(
    OUTPUT "${zd_icon_dir}/zire-daziv.svg" "${zd_icon_dir}/zire-daziv.png"
    COMMAND "${CMAKE_COMMAND}" -E make_directory "${zd_icon_dir}"
    COMMAND "${CMAKE_COMMAND}" "-DIN=${zd_icon_source}" "-DOUT=${zd_icon_dir}/zire-daziv.svg"
            "-DPNG=${zd_icon_dir}/zire-daziv.png" "-DRSVG=${ZD_RSVG_CONVERT}" -DSIZE=256
            -P "${CMAKE_SOURCE_DIR}/cmake/zd_icon.cmake"
    DEPENDS zd_art "${ZD_GENERATED_ASSETS}/manifest.txt" "${CMAKE_SOURCE_DIR}/cmake/zd_icon.cmake"
    COMMENT "Drawing the game's icon"
    VERBATIM)
  add_custom_target(zd_icon ALL DEPENDS "${zd_icon_dir}/zire-daziv.svg" "${zd_icon_dir}/zire-daziv.png")
  install(FILES "${zd_icon_dir}/zire-daziv.png" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/256x256/apps")
  install(FILES "${zd_icon_dir}/zire-daziv.svg" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps")
endif()
