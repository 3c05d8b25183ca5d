# OpenSSL for the browser build: the EVP calls of the save cipher on our own AES-256, MD5 and
# Base64 (src/platform/WebCipher), which the desktop tests check against the real OpenSSL.
if(NOT TARGET OpenSSL::Crypto)
  add_library(tdwebcrypto STATIC "${CMAKE_CURRENT_LIST_DIR}/../crypto/EvpShim.cpp"
                                 "${CMAKE_SOURCE_DIR}/src/platform/WebCipher.cpp")
  target_include_directories(tdwebcrypto PRIVATE "${CMAKE_SOURCE_DIR}/src")
  target_include_directories(tdwebcrypto SYSTEM PUBLIC "${TD_WEB_SHIM_INCLUDE}")
  add_library(OpenSSL::Crypto ALIAS tdwebcrypto)
endif()
set(OpenSSL_FOUND TRUE)
set(OPENSSL_FOUND TRUE)
