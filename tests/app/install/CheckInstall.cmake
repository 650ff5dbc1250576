# Installs the build into a fresh prefix and checks that a desktop finds everything it needs:
# the program, its menu entry offering it for JSON files, its icon, the shipped diagrams and the
# documents; and that the installed program carries no path of the checkout or the build, which
# would not exist where it is installed. Run with -DSOURCE_DIR=... -DBUILD_DIR=... -DPREFIX=...
# -DCHECK_PATHS=ON|OFF.
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${PREFIX})
# Stripped, as a package installs it: a debug build's symbols name its sources by design.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE result OUTPUT_QUIET)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()
set(expected
    bin/pdview
    share/applications/pdview.desktop
    share/icons/hicolor/scalable/apps/pdview.svg
    share/pdview/diagrams/SiO2-Al2O3.json
    share/pdview/diagrams/ternary-sample.json
    share/doc/pdview/user-guide.html
    share/doc/pdview/DATA-FORMAT.md
    share/doc/pdview/diagram.schema.json
    share/doc/pdview/images/edit-1-picture.png)
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        message(FATAL_ERROR "not installed: ${path}")
    endif()
endforeach()
file(READ ${PREFIX}/share/applications/pdview.desktop entry)
string(FIND "${entry}" "\nType=Application\n" type)
string(FIND "${entry}" "\nExec=pdview %f\n" exec)
string(FIND "${entry}" "\nIcon=pdview\n" icon)
string(FIND "${entry}" "\nMimeType=application/json;\n" mime)
foreach(at ${type} ${exec} ${icon} ${mime})
    if(at EQUAL -1)
        message(FATAL_ERROR "the desktop entry lacks its type, command, icon or JSON type:\n${entry}")
    endif()
endforeach()
if(CHECK_PATHS)
    # Qt's string literals are UTF-16, so the program's texts are searched in both encodings.
    foreach(dir ${SOURCE_DIR} ${BUILD_DIR})
        string(REGEX REPLACE "([][+.*?()^$|\\])" "\\\\\\1" pattern "${dir}")
        foreach(encoding UTF-8 UTF-16LE)
            file(STRINGS ${PREFIX}/bin/pdview found REGEX "${pattern}" ENCODING ${encoding})
            if(found)
                list(GET found 0 first)
                message(FATAL_ERROR "the installed program names ${dir} (${encoding}): ${first}")
            endif()
        endforeach()
    endforeach()
endif()
file(REMOVE_RECURSE ${PREFIX})
