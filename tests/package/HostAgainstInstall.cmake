# Installs the build into a scratch prefix and builds examples/host against
# it twice, through find_package(Lumar) and through pkg-config, then runs
# both; and configures a project that takes the tree in by add_subdirectory.
# Run by ctest: cmake -DBUILD=... -DSOURCE=... -DSCRATCH=... [-DLAUNCHER=...] -P this

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGN}\nfailed (${rc}):\n${out}\n${err}")
  endif()
  set(OUT "${out}" PARENT_SCOPE)
endfunction()

set(EXPECTED "\"Id\",\"Customer\",\"Amount\",\"Ordered\"\n1,\"Smith, John\",125.5,\"2024-03-15\"\n2,,0.1,\"2024-04-01\"\n")
function(expect_host program)
  run(${program})
  string(REPLACE "\r\n" "\n" OUT "${OUT}")
  if(NOT OUT STREQUAL EXPECTED)
    message(FATAL_ERROR "${program} wrote:\n${OUT}\nexpected:\n${EXPECTED}")
  endif()
endfunction()

file(REMOVE_RECURSE ${SCRATCH})
run(${CMAKE_COMMAND} --install ${BUILD} --prefix ${SCRATCH}/prefix)
foreach(f bin/lumar-export share/bash-completion/completions/lumar-export include/lumar/engine/Lumar.h
          include/lumar/formats/LumarASCII.h lib/liblumar.a lib/cmake/Lumar/LumarConfig.cmake lib/pkgconfig/lumar.pc)
  if(NOT EXISTS ${SCRATCH}/prefix/${f})
    message(FATAL_ERROR "cmake --install left out ${f}")
  endif()
endforeach()

set(launcher)
if(LAUNCHER)
  set(launcher -DCMAKE_CXX_COMPILER_LAUNCHER=${LAUNCHER})
endif()
run(${CMAKE_COMMAND} -S ${SOURCE}/examples/host -B ${SCRATCH}/host -DCMAKE_PREFIX_PATH=${SCRATCH}/prefix ${launcher})
run(${CMAKE_COMMAND} --build ${SCRATCH}/host)
expect_host(${SCRATCH}/host/lumar-host)

set(ENV{PKG_CONFIG_PATH} ${SCRATCH}/prefix/lib/pkgconfig)
run(pkg-config --cflags --libs lumar)
separate_arguments(flags UNIX_COMMAND "${OUT}")
run(${LAUNCHER} c++ -std=c++20 ${SOURCE}/examples/host/main.cpp ${flags} -o ${SCRATCH}/host-pc)
expect_host(${SCRATCH}/host-pc)

# Taken in by add_subdirectory, the tree configures from its own directory
# and brings neither tests nor benchmarks.
file(WRITE ${SCRATCH}/outer/CMakeLists.txt
  "cmake_minimum_required(VERSION 3.20)\nproject(outer LANGUAGES CXX)\n"
  "set(LUMAR_QT OFF CACHE BOOL \"\")\nadd_subdirectory(${SOURCE} lumar)\n"
  "add_executable(host ${SOURCE}/examples/host/main.cpp)\ntarget_link_libraries(host PRIVATE Lumar::lumar)\n")
run(${CMAKE_COMMAND} -S ${SCRATCH}/outer -B ${SCRATCH}/outer/build)
run(${CMAKE_COMMAND} --build ${SCRATCH}/outer/build --target help)
if(OUT MATCHES "lumar_tests|lumar_bench" OR NOT OUT MATCHES "lumar-export")
  message(FATAL_ERROR "add_subdirectory gave the targets:\n${OUT}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
