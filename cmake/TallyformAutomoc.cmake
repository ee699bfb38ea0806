# AUTOMOC is on for the whole tree (but the engine), yet most targets, the
# test executables above all, declare no Qt meta-object. Every target with
# AUTOMOC still gets its own scan step, which waits for the target's
# libraries, and a mocs_compilation.cpp that is empty but compiles with the
# target's flags and precompiled header: about a second of processor time
# each, for some 130 targets of a cold build. tf_drop_idle_automoc turns
# AUTOMOC off where no file it would scan asks for moc.
#
# The files looked at are those AUTOMOC itself scans: the target's sources
# and listed headers, and the headers beside a source of the same name
# (Foo.h and Foo_p.h beside Foo.cpp). A target with a source the build
# generates keeps AUTOMOC, whether the file is there yet or not. The decision is taken at
# configure time: a file of such a target that gains a Q_OBJECT links only
# after CMake runs again (touch the folder's CMakeLists.txt); the undefined
# "vtable for" or "staticMetaObject" says so.

set(_tf_moc_markers "Q_OBJECT|Q_GADGET|Q_NAMESPACE|#[ \t]*include[ \t]*[\"<](moc_[^\">]*|[^\">]*\\.moc)[\">]")
set(_tf_moc_header_extensions h hh h++ hm hpp hxx in txx inl)

# _tf_asks_for_moc(<variable> <file>)
function(_tf_asks_for_moc variable file)
  file(STRINGS "${file}" hits REGEX "${_tf_moc_markers}" LIMIT_COUNT 1)
  if(hits)
    set(${variable} ON PARENT_SCOPE)
  else()
    set(${variable} OFF PARENT_SCOPE)
  endif()
endfunction()

# _tf_drop_idle_automoc_of(<target>)
function(_tf_drop_idle_automoc_of target)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY" OR type STREQUAL "UTILITY")
    return()
  endif()
  get_target_property(automoc ${target} AUTOMOC)
  if(NOT automoc)
    return()
  endif()
  get_target_property(source_dir ${target} SOURCE_DIR)
  get_target_property(sources ${target} SOURCES)
  foreach(source IN LISTS sources)
    if(source MATCHES "\\$<")
      return()
    endif()
    if(NOT source MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+|h|hh|h\\+\\+|hm|hpp|hxx|in|txx|inl|mm)$")
      continue()
    endif()
    if(NOT IS_ABSOLUTE "${source}")
      set(source "${source_dir}/${source}")
    endif()
    get_source_file_property(generated "${source}" TARGET_DIRECTORY ${target} GENERATED)
    if(generated OR NOT EXISTS "${source}")
      return()
    endif()
    set(candidates "${source}")
    if(source MATCHES "\\.(c|cc|cpp|cxx|c\\+\\+|mm)$")
      get_filename_component(folder "${source}" DIRECTORY)
      get_filename_component(base "${source}" NAME_WLE)
      foreach(suffix "" "_p")
        foreach(extension IN LISTS _tf_moc_header_extensions)
          if(EXISTS "${folder}/${base}${suffix}.${extension}")
            list(APPEND candidates "${folder}/${base}${suffix}.${extension}")
          endif()
        endforeach()
      endforeach()
    endif()
    foreach(candidate IN LISTS candidates)
      _tf_asks_for_moc(asks "${candidate}")
      if(asks)
        return()
      endif()
    endforeach()
  endforeach()
  set_target_properties(${target} PROPERTIES AUTOMOC OFF)
endfunction()

# tf_drop_idle_automoc(<folder>)
# Turns AUTOMOC off on every target of <folder> and the folders below it that
# has nothing to moc. Called once, after the last target is added.
function(tf_drop_idle_automoc folder)
  get_property(targets DIRECTORY "${folder}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    _tf_drop_idle_automoc_of(${target})
  endforeach()
  get_property(subfolders DIRECTORY "${folder}" PROPERTY SUBDIRECTORIES)
  foreach(subfolder IN LISTS subfolders)
    tf_drop_idle_automoc("${subfolder}")
  endforeach()
endfunction()
