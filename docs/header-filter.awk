# Doxygen's input filter for the headers. Their plain // comments are read as documentation:
#  - the opening comment after #pragma once documents the file, or the class TName when it
#    starts "TName: ..." (named with its namespace, so that it joins the class's own page);
#  - a comment on lines of its own documents what follows it;
#  - a comment after a member or enumerator on its line ("int x; // ...") documents that one.
#  - the comments are plain text: characters that Doxygen or Markdown would take as markup
#    (\ < > & @ #word %word) are escaped, so that "> uppercase" or "<item ... end>" read as
#    written, and lines indented past the text ("//   p.Int(...)") are shown as code.
# Lines are only rewritten, never added, so that Doxygen's line numbers match the header's.

# Comment text as Doxygen should show it.
function plain(text) {
    if (text ~ /^  /)
        return "    " text # an example: Markdown's code block, taken verbatim
    gsub(/\\/, "\\\\\\\\", text)
    gsub(/[<>&]/, "\\\\&", text)
    gsub(/[@#%][A-Za-z0-9_]/, "\\\\&", text)
    return text
}

# The namespace that holds the definition of class name in the file, "" for the global one, or
# "-" when the file defines no such class (TColor is a type alias).
function namespace_of(name,    line, open, definition) {
    open = ""
    definition = "^(template <.*> )?(class|struct)[[:space:]]+(QEL_API[[:space:]]+)?" name \
                 "([[:space:]:{]|$)"
    while ((getline line < ARGV[1]) > 0) {
        if (match(line, /^namespace [A-Za-z_:]+ \{/))
            open = substr(line, 11, RLENGTH - 12)
        else if (line ~ /^\}[[:space:]]*(\/\/.*)?$/)
            open = ""
        else if (line ~ definition && line !~ /;[[:space:]]*$/) {
            close(ARGV[1])
            return open
        }
    }
    close(ARGV[1])
    return "-"
}

BEGIN { opening = 0; done = 0; pragma = 0; held = ""; holding = 0 }

# Prints the line before this one: a class without a comment of its own may take its place.
function emit(text) {
    if (holding)
        print held
    held = text
    holding = 1
}

# The opening comment of the file as one line of documentation, paragraphs kept, and the classes
# its first words name ("TCustomForm / TForm: ...", "TScreen and the global Screen: ...").
function read_opening(    line, text, head, rest) {
    text = ""
    while ((getline line < ARGV[1]) > 0 && line !~ /^#pragma once/) {}
    while ((getline line < ARGV[1]) > 0 && line ~ /^\/\//) {
        line = substr(line, 3)
        sub(/^ /, "", line)
        text = text (line == "" ? " <p> " : (text == "" || text ~ /> $/ ? "" : " ") plain(line))
    }
    close(ARGV[1])
    opening_text = text
    head = index(text, ":") ? substr(text, 1, index(text, ":") - 1) : ""
    split("", named)
    if (length(head) <= 60) {
        rest = head
        while (match(rest, /T[A-Z][A-Za-z0-9_]*/)) {
            named[substr(rest, RSTART, RLENGTH)] = 1
            rest = substr(rest, RSTART + RLENGTH)
        }
    }
}

/^#pragma once/ && !pragma {
    pragma = 1
    opening = 1
    # Read ahead: an opening comment that names a class documents the class instead.
    first = ""
    scope = "-"
    while ((getline line < ARGV[1]) > 0) {
        if (line ~ /^#pragma once/) {
            getline first < ARGV[1]
            break
        }
    }
    close(ARGV[1])
    if (match(first, /^\/\/ T[A-Za-z0-9_]+: /)) {
        name = substr(first, 4, RLENGTH - 5)
        scope = namespace_of(name)
    }
    if (scope != "-" && scope != "")
        emit("/// \\class " scope "::" name)
    else if (scope == "")
        emit("/// \\class " name)
    else {
        emit("/// \\file")
        read_opening()
    }
    next
}

{
    if (opening && !done && scope != "-" && match($0, /^\/\/ T[A-Za-z0-9_]+: /)) {
        text = plain(substr($0, RLENGTH + 1))
        emit("/// " toupper(substr(text, 1, 1)) substr(text, 2))
        done = 1
        next
    }
    if ($0 !~ /^[[:space:]]*\/\//) {
        opening = 0
        done = 1
    }
    # A class the file's opening comment names, defined without a comment after a blank line,
    # takes that comment as its own.
    if (holding && held == "" && match($0, /^(template <.*> )?(class|struct) (QEL_API )?T[A-Za-z0-9_]+/) &&
        $0 !~ /;[[:space:]]*$/) {
        defined = $0
        sub(/^(template <.*> )?(class|struct) (QEL_API )?/, "", defined)
        sub(/[^A-Za-z0-9_].*$/, "", defined)
        if (defined in named)
            held = "/// " opening_text
    }
    line = $0
    if (match(line, /^[[:space:]]*\/\//) && substr(line, RLENGTH + 1, 1) != "/") {
        text = substr(line, RLENGTH + 1)
        sub(/^ /, "", text)
        line = substr(line, 1, RLENGTH) "/ " plain(text)
    } else if (line !~ /"/ && match(line, /[;,][[:space:]]*\/\/ /) && line !~ /^[[:space:]]*\/\//)
        line = substr(line, 1, RSTART) " ///< " plain(substr(line, RSTART + RLENGTH))
    emit(line)
}

END {
    if (holding)
        print held
}
