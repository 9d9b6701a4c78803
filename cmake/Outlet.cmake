# Shared build helpers.

# Precompiled headers: one artifact per kind of target, built once and reused by every target of that kind
# (`REUSE_FROM`), instead of one large PCH per target. The holders are tiny object libraries compiled with the
# same Qt modules as their users.
function(outlet_pch_holder holder)
  cmake_parse_arguments(P "" "" "LIBS;HEADERS" ${ARGN})
  add_library(${holder} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
  target_link_libraries(${holder} PRIVATE ${P_LIBS})
  set_target_properties(${holder} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_precompile_headers(${holder} PRIVATE ${P_HEADERS})
endfunction()

set(OUTLET_PCH_CORE_HEADERS
  <QtCore/QString> <QtCore/QStringList> <QtCore/QVariant> <QtCore/QVector> <QtCore/QHash> <QtCore/QMap>
  <QtCore/QDateTime> <QtCore/QRegularExpression> <QtCore/QDir> <QtCore/QFile>
  <memory> <vector> <functional> <optional>)
set(OUTLET_PCH_WIDGETS_HEADERS ${OUTLET_PCH_CORE_HEADERS}
  <QtWidgets/QWidget> <QtWidgets/QDialog> <QtWidgets/QLabel> <QtWidgets/QPushButton> <QtWidgets/QLineEdit>
  <QtWidgets/QComboBox> <QtWidgets/QCheckBox> <QtWidgets/QTableView> <QtWidgets/QTreeView>
  <QtWidgets/QBoxLayout> <QtWidgets/QGridLayout> <QtWidgets/QHeaderView> <QtWidgets/QMenu> <QtGui/QAction>
  <QtWidgets/QApplication> <QtGui/QStandardItemModel> <QtCore/QAbstractItemModel> <QtCore/QSortFilterProxyModel>)
set(OUTLET_PCH_TEST_HEADERS ${OUTLET_PCH_WIDGETS_HEADERS} <gtest/gtest.h> <gmock/gmock.h>)

# Precompiled Qt headers for a target of QtCore only.
function(outlet_pch target)
  target_precompile_headers(${target} REUSE_FROM outlet_pch_core)
endfunction()

# Precompiled Qt headers for a target of widgets.
function(outlet_pch_widgets target)
  target_precompile_headers(${target} REUSE_FROM outlet_pch_widgets)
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
  # Generated sources stand alone: they need neither the unity batch nor the precompiled headers.
  set_source_files_properties("${out}" TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
    SKIP_PRECOMPILE_HEADERS ON)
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

# A folder of forms: one library over core and the server targets whose headers it includes (named after
# the target), or an empty placeholder until the folder holds sources.
function(outlet_form_library target)
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  if(sources)
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR})
    target_link_libraries(${target} PUBLIC core ${ARGN})
    outlet_pch_widgets(${target})
  else()
    add_library(${target} INTERFACE)
  endif()
endfunction()
