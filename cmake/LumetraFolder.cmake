include(${CMAKE_CURRENT_LIST_DIR}/LumetraLayers.cmake)

# What each layer needs from Qt. The Qt libraries a session may never need (serial ports,
# printers, SVG) are linked to the folders' add-ons only.
set(LUMETRA_QT_LIBS_qt Qt6::Gui)
set(LUMETRA_QT_LIBS_ui Qt6::Widgets)

# One library per layer of a folder, lumetra_<folder>_<layer>, linked to its own lower
# layers and to the same or lower layers of the folders it may use. A layer without
# sources is an interface library, so every name in the table exists.
function(lumetra_folder folder)
  set(layers core sim)
  if(LUMETRA_BUILD_GUI)
    list(APPEND layers qt ui)
  endif()
  foreach(layer IN LISTS layers)
    set(target lumetra_${folder}_${layer})
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${layer}/*.cpp)
    if(sources)
      add_library(${target} STATIC ${sources})
      set(scope PUBLIC)
    else()
      add_library(${target} INTERFACE)
      set(scope INTERFACE)
    endif()
    target_include_directories(${target} ${scope} ${LUMETRA_SOURCE_DIR})
    set(deps ${LUMETRA_QT_LIBS_${layer}})
    foreach(lower IN LISTS LUMETRA_LAYER_USES_${layer})
      if(NOT lower STREQUAL layer)
        list(APPEND deps lumetra_${folder}_${lower})
      endif()
      if(NOT lower STREQUAL "sim")
        foreach(used IN LISTS LUMETRA_USES_${folder})
          list(APPEND deps lumetra_${used}_${lower})
        endforeach()
      endif()
    endforeach()
    if(deps)
      target_link_libraries(${target} ${scope} ${deps})
    endif()
    if(layer STREQUAL "core" AND sources)
      set_property(GLOBAL APPEND PROPERTY LUMETRA_CORE_SOURCES ${sources})
    endif()
  endforeach()
  if(LUMETRA_BUILD_GUI)
    lumetra_add_on(${folder})
  endif()
endfunction()

# A folder's add-on, lumetra_<folder>_addon: a module the program loads the first time it is
# used (common/qt/add_on.h). It is linked to nothing of the program's own, only to Qt; the
# folder links it to the Qt library it brings in. It lies beside the program in a build.
function(lumetra_add_on folder)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/addon/*.cpp)
  if(NOT sources)
    return()
  endif()
  set(target lumetra_${folder}_addon)
  add_library(${target} MODULE ${sources})
  target_include_directories(${target} PRIVATE ${LUMETRA_SOURCE_DIR})
  set_target_properties(${target} PROPERTIES LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  if(NOT LUMETRA_SANITIZE)
    # Anything of the program's own that slipped in fails here rather than when loaded.
    target_link_options(${target} PRIVATE -Wl,--no-undefined)
  endif()
  install(TARGETS ${target} LIBRARY DESTINATION ${LUMETRA_ADDON_INSTALL_DIR})
  # Every program that may load it is built after it.
  add_dependencies(lumetra_common_qt ${target})
endfunction()
