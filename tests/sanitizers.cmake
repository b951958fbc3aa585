# Test wiring of the sanitizer trees (LOBRIX_SANITIZE), included by tests/CMakeLists.txt.
#
# What the sanitizers are told: UndefinedBehaviorSanitizer stops at its first finding (it
# would only print and go on), LeakSanitizer skips the leaks of system libraries named in
# tests/lsan.supp, ThreadSanitizer the races inside Qt named in tests/sound/tsan.supp (with
# the longest history, so that the Qt frame a suppression names is never a stack TSan
# could not restore).
set(SANITIZER_ENV "")
if(LOBRIX_SANITIZE MATCHES "undefined")
  list(APPEND SANITIZER_ENV "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
endif()
if(LOBRIX_SANITIZE MATCHES "address")
  list(APPEND SANITIZER_ENV
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/lsan.supp:print_suppressions=0")
endif()
if(LOBRIX_SANITIZE MATCHES "thread")
  list(APPEND SANITIZER_ENV
    "TSAN_OPTIONS=halt_on_error=1 history_size=7 suppressions=${CMAKE_CURRENT_LIST_DIR}/sound/tsan.supp")
endif()

# Gives every test declared so far in the calling directory those options.
function(lobrix_sanitizer_env)
  if(NOT SANITIZER_ENV)
    return()
  endif()
  get_property(tests DIRECTORY PROPERTY TESTS)
  foreach(test ${tests})
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT ${SANITIZER_ENV})
  endforeach()
endfunction()

# In the ThreadSanitizer tree: a deliberate race of ours beneath a Qt timer handler must
# still be reported with tsan.supp (label tsan).
if(LOBRIX_GUI AND LOBRIX_SANITIZE MATCHES "thread")
  add_executable(tsan_probe ${CMAKE_CURRENT_LIST_DIR}/sound/tsan_probe.cpp)
  target_compile_options(tsan_probe PRIVATE ${LOBRIX_WARNINGS})
  target_link_libraries(tsan_probe PRIVATE lobrix_gui)
  add_test(NAME tsan_probe
    COMMAND bash ${CMAKE_CURRENT_LIST_DIR}/sound/tsan_probe.sh $<TARGET_FILE:tsan_probe>)
  set_tests_properties(tsan_probe PROPERTIES LABELS tsan TIMEOUT 120)
endif()
