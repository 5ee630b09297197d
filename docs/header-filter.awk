# Doxygen's input filter for the headers: their plain // comments are read as documentation, and
# a header's opening comment that starts "TName: ..." documents the class TName.
BEGIN { opening = 0; done = 0 }
/^#pragma once/ { opening = 1; print; next }
{
    if (opening && !done && match($0, /^\/\/ (T[A-Za-z0-9_]+): /)) {
        name = substr($0, 4, RLENGTH - 5)
        print "/// \\class " name
        print "/// " substr($0, RLENGTH + 1)
        done = 1
        next
    }
    if ($0 !~ /^[[:space:]]*\/\//) {
        opening = 0
        done = 1
    }
    line = $0
    if (match(line, /^[[:space:]]*\/\//) && substr(line, RLENGTH + 1, 1) != "/")
        line = substr(line, 1, RLENGTH) "/" substr(line, RLENGTH + 1)
    print line
}
