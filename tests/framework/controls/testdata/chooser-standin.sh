#!/bin/sh
# Stands in for a desktop file chooser (installed as zenity or kdialog in a test's own PATH
# folder). It writes its arguments to $STANDIN_DIR/args, each one ended by a NUL byte, then
# answers as STANDIN_MODE says: "reply" prints $STANDIN_DIR/reply byte for byte, "wait" does so
# once $STANDIN_DIR/go exists, "killed" kills itself, a number is the exit status. Only builtins and absolute paths: PATH holds
# nothing but the stand-in.
for arg in "$@"; do
    printf '%s\000' "$arg"
done > "$STANDIN_DIR/args"
case "${STANDIN_MODE:-reply}" in
reply) exec /bin/cat "$STANDIN_DIR/reply" ;;
wait)
    while [ ! -e "$STANDIN_DIR/go" ]; do /bin/sleep 0.01; done
    exec /bin/cat "$STANDIN_DIR/reply"
    ;;
killed) kill -KILL $$ ;;
*) exit "$STANDIN_MODE" ;;
esac
