# Shared build helpers.

# Precompiled Qt headers for a target; one list keeps every target's PCH alike.
function(outlet_pch target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QVariant> <QtCore/QVector> <QtCore/QHash> <QtCore/QDateTime>
    <memory> <vector> <functional>)
endfunction()

function(outlet_pch_widgets target)
  target_precompile_headers(${target} PRIVATE
    <QtCore/QString> <QtCore/QVariant> <QtCore/QVector> <QtCore/QHash> <QtCore/QDateTime>
    <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QPushButton>
    <memory> <vector> <functional>)
endfunction()

# Embeds SQL files into a target as C++ string constants.
# outlet_embed_sql(target NAME sym FILE path) defines `extern const char *const sym;`.
function(outlet_embed_sql target)
  cmake_parse_arguments(E "" "NAME;FILE" "" ${ARGN})
  get_filename_component(abs "${E_FILE}" ABSOLUTE)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${abs}")
  file(READ "${abs}" content)
  set(out "${CMAKE_CURRENT_BINARY_DIR}/embedded_${E_NAME}.cpp")
  set(body "// Generated from ${E_FILE}; edit the .sql file.\nextern const char *const ${E_NAME};\nconst char *const ${E_NAME} = R\"VXSQL(${content})VXSQL\";\n")
  if(EXISTS "${out}")
    file(READ "${out}" old)
  endif()
  if(NOT "${old}" STREQUAL "${body}")
    file(WRITE "${out}" "${body}")
  endif()
  target_sources(${target} PRIVATE "${out}")
endfunction()

# A subsystem folder of the server tier: its sources as one library, its year-database schema
# (schema.sql, when present) embedded as `sym`.
function(outlet_server_library target sym)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC server_engine server_core ${ARGN})
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/schema.sql)
    outlet_embed_sql(${target} NAME ${sym} FILE schema.sql)
  endif()
  outlet_pch(${target})
endfunction()

# A folder of forms: one library over core and the server tier (an empty placeholder until the folder
# holds sources).
function(outlet_form_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC core server ${ARGN})
    outlet_pch_widgets(${target})
  else()
    add_library(${target} INTERFACE)
  endif()
endfunction()
