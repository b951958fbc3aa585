# Fails when a source file of the program has more than 600 lines: a file that grows past
# that carries more than one concern and is split by concern instead.
# Run as: cmake -DSOURCE_DIR=<root> -P source_size.cmake
cmake_minimum_required(VERSION 3.25)
set(limit 600)
file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
  ${SOURCE_DIR}/app/*.cpp ${SOURCE_DIR}/app/*.h
  ${SOURCE_DIR}/base/*.cpp ${SOURCE_DIR}/base/*.h
  ${SOURCE_DIR}/cli/*.cpp ${SOURCE_DIR}/cli/*.h
  ${SOURCE_DIR}/doc/*.cpp ${SOURCE_DIR}/doc/*.h
  ${SOURCE_DIR}/export/*.cpp ${SOURCE_DIR}/export/*.h
  ${SOURCE_DIR}/figure/*.cpp ${SOURCE_DIR}/figure/*.h
  ${SOURCE_DIR}/model/*.cpp ${SOURCE_DIR}/model/*.h
  ${SOURCE_DIR}/platform/*.cpp ${SOURCE_DIR}/platform/*.h
  ${SOURCE_DIR}/res/*.cpp ${SOURCE_DIR}/res/*.h
  ${SOURCE_DIR}/sound/*.cpp ${SOURCE_DIR}/sound/*.h
  ${SOURCE_DIR}/view/*.cpp ${SOURCE_DIR}/view/*.h)
set(too_long "")
foreach(f ${sources})
  file(READ ${SOURCE_DIR}/${f} content)
  string(REGEX MATCHALL "\n" newlines "${content}")
  list(LENGTH newlines n)
  if(n GREATER limit)
    list(APPEND too_long "${f} (${n} lines)")
  endif()
endforeach()
if(too_long)
  list(JOIN too_long "\n  " text)
  message(FATAL_ERROR "source files above ${limit} lines:\n  ${text}")
endif()
list(LENGTH sources count)
message(STATUS "${count} source files, none above ${limit} lines")
