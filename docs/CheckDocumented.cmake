# cmake -DWARNINGS=FILE -DFOLDER=DIR -P CheckDocumented.cmake: fails when Doxygen's warnings name
# a class (a compound) declared under DIR that has no documentation.
file(STRINGS ${WARNINGS} lines REGEX "^${FOLDER}/[^:]*:[0-9]+: warning: Compound .* is not documented")
if(lines)
    list(JOIN lines "\n" text)
    message(FATAL_ERROR "Public classes without a comment:\n${text}")
endif()
