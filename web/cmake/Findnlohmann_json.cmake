# nlohmann JSON for the browser build: the host's headers through the build folder's link.
if(NOT TARGET nlohmann_json::nlohmann_json)
  add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
  set_target_properties(nlohmann_json::nlohmann_json PROPERTIES
    INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${TD_WEB_HOST_INCLUDE}"
    INTERFACE_INCLUDE_DIRECTORIES "${TD_WEB_HOST_INCLUDE}")
endif()
set(nlohmann_json_FOUND TRUE)
