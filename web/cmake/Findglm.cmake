# GLM for the browser build: the host's headers through the build folder's link.
if(NOT TARGET glm::glm)
  add_library(glm::glm INTERFACE IMPORTED)
  set_target_properties(glm::glm PROPERTIES INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${TD_WEB_HOST_INCLUDE}"
                                            INTERFACE_INCLUDE_DIRECTORIES "${TD_WEB_HOST_INCLUDE}")
endif()
set(glm_FOUND TRUE)
