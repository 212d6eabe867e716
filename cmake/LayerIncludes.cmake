# Sources include each other as "core/x.h", "host/y.h", "ui/z.h" from the repository root. So
# that a library sees only the layers below it, no target gets that root: each layer has an
# include root of its own in the build tree, holding nothing but a link to the layer's folder,
# and a library passes its root on to whatever links it. An include that reaches up a layer
# then finds no such file (tests/layers checks that it does not compile).
function(tollory_layer_includes target folder)
  set(root ${CMAKE_BINARY_DIR}/layer-includes/${target})
  get_filename_component(parent ${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${root}/${parent})
  file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_include_directories(${target} PRIVATE ${root})
  else()
    target_include_directories(${target} PUBLIC ${root})
  endif()
endfunction()
