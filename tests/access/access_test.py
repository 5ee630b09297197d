#!/usr/bin/env python3
"""The live programs as a screen reader sees them, read from outside with pyatspi.

    access_test.py QELDEMO QELFORM ORDER.dfm ZOOM.dfm

Runs under scripts/with-session-bus.sh (a private session bus with its accessibility bus and
registry). Starts a private Xvfb, then the demo and "qelform run ORDER.dfm" on it, and checks
their trees (roles, names, states, key bindings), the focus events while tabbing, typing
through EditableText into a masked and into a data-aware edit, an embedded button run through
Action, a read-only edit refusing EditableText, the demo's combo box, a scroll bar moved
through Value, a list box's lines chosen through Selection, the menu bar and a hint's tool tip. Fails, never skips, when a tool is missing.
"""

import ctypes
import os
import signal
import subprocess
import sys
import tempfile
import time
import unittest
import warnings

try:
    import pyatspi
    from gi.repository import GLib
except ImportError as error:
    sys.exit(f"{sys.executable} cannot import pyatspi ({error}); scripts/install-deps.sh installs "
             "python3-pyatspi")

QELDEMO, QELFORM, ORDER_FORM, ZOOM_FORM = sys.argv[1:5]
del sys.argv[1:5]

# pyatspi calls the older names of libatspi's functions.
warnings.simplefilter("ignore", DeprecationWarning)

# Every wait is for a condition; the deadline only turns a hang into a failure.
DEADLINE = 30.0


def wait_for(condition, what):
    context = GLib.MainContext.default()
    end = time.monotonic() + DEADLINE
    while time.monotonic() < end:
        while context.iteration(False):
            pass
        result = condition()
        if result:
            return result
        time.sleep(0.02)
    raise AssertionError("timed out waiting for " + what)


def end_with_us():
    """For a child process: it is sent SIGTERM when this test dies, however it dies."""
    ctypes.CDLL("libc.so.6").prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


class XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("data", ctypes.c_long * 5)]


class XEvent(ctypes.Union):
    _fields_ = [("xclient", XClientMessageEvent), ("pad", ctypes.c_long * 24)]


class XServer:
    """A private Xvfb on a display it picks itself, with XTest for keys."""

    def __init__(self):
        read, write = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_us)
        os.close(write)
        with os.fdopen(read) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise AssertionError("Xvfb did not report a display")
        self.name = ":" + number
        self.x11 = ctypes.CDLL("libX11.so.6")
        self.xtst = ctypes.CDLL("libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        self.x11.XStringToKeysym.restype = ctypes.c_ulong
        self.x11.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XInternAtom.restype = ctypes.c_ulong
        self.x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        self.x11.XGetWindowProperty.argtypes = (
            [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
             ctypes.c_int, ctypes.c_ulong] + [ctypes.c_void_p] * 5)
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.x11.XSetInputFocus.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int,
                                            ctypes.c_ulong]
        self.x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                        ctypes.c_void_p]
        self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int,
                                                ctypes.c_ulong]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_int, ctypes.c_ulong]
        self.display = self.x11.XOpenDisplay(self.name.encode())
        if not self.display:
            raise AssertionError("cannot open the Xvfb display " + self.name)

    def move_pointer(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.display, -1, x, y, 0)
        self.x11.XFlush(self.display)

    def press(self, *keys):
        codes = [self.x11.XKeysymToKeycode(self.display, self.x11.XStringToKeysym(k.encode()))
                 for k in keys]
        for code in codes:
            self.xtst.XTestFakeKeyEvent(self.display, code, True, 0)
        for code in reversed(codes):
            self.xtst.XTestFakeKeyEvent(self.display, code, False, 0)
        self.x11.XFlush(self.display)

    def window_titled(self, title):
        x11 = self.x11
        root = x11.XDefaultRootWindow(self.display)
        root_back, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        x11.XQueryTree(self.display, root, ctypes.byref(root_back), ctypes.byref(parent),
                       ctypes.byref(children), ctypes.byref(count))
        name = x11.XInternAtom(self.display, b"_NET_WM_NAME", False)
        found = None
        for i in range(count.value):
            kind, size, items, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
            value = ctypes.POINTER(ctypes.c_ubyte)()
            if x11.XGetWindowProperty(self.display, children[i], name, 0, 1024, False, 0,
                                      ctypes.byref(kind), ctypes.byref(size), ctypes.byref(items),
                                      ctypes.byref(after), ctypes.byref(value)) == 0 and value:
                if ctypes.string_at(value, items.value).decode() == title:
                    found = children[i]
                x11.XFree(value)
        if children:
            x11.XFree(children)
        if found is None:
            raise AssertionError(f"no window titled '{title}'")
        return found

    def focus_window(self, window):
        """Gives the X input focus to window (0: to no window), as a window manager does."""
        self.x11.XSetInputFocus(self.display, window, 2, 0)  # RevertToParent, CurrentTime
        self.x11.XFlush(self.display)

    def close_window(self, title):
        """Asks the top-level window titled title to close, as a window manager does."""
        x11 = self.x11
        found = self.window_titled(title)
        event = XEvent()
        event.xclient.type = 33  # ClientMessage
        event.xclient.window = found
        event.xclient.message_type = x11.XInternAtom(self.display, b"WM_PROTOCOLS", False)
        event.xclient.format = 32
        event.xclient.data[0] = x11.XInternAtom(self.display, b"WM_DELETE_WINDOW", False)
        x11.XSendEvent(self.display, found, False, 0, ctypes.byref(event))
        x11.XFlush(self.display)

    def stop(self):
        self.x11.XCloseDisplay(self.display)
        self.process.terminate()
        self.process.wait()


class LiveApp:
    """A program on the X server, found on the accessibility bus by its name."""

    def __init__(self, server, name, command):
        environment = dict(os.environ, DISPLAY=server.name)
        self.process = subprocess.Popen(command, env=environment, preexec_fn=end_with_us)
        desktop = pyatspi.Registry.getDesktop(0)

        def found():
            if self.process.poll() is not None:
                raise AssertionError(f"{name} ended with status {self.process.returncode}")
            for app in desktop:
                if app is not None and app.name == name and app.childCount > 0:
                    return app
            return None

        self.app = wait_for(found, name + " on the accessibility bus")

    def close(self, server, title):
        """Closes the program's window as a window manager does; it must end with status 0."""
        try:
            server.close_window(title)
            status = self.process.wait(timeout=DEADLINE)
        finally:
            if self.process.poll() is None:
                self.process.terminate()
                self.process.wait()
        if status != 0:
            raise AssertionError(f"the program ended with status {status}")


def find(root, role, name=None):
    """The first object below root with the role (and name), depth first."""
    return pyatspi.findDescendant(
        root, lambda o: o.getRoleName() == role and (name is None or o.name == name))


def find_all(root, role):
    return pyatspi.findAllDescendants(root, lambda o: o.getRoleName() == role)


def states(accessible):
    return {pyatspi.stateToString(s) for s in accessible.getState().getStates()}


class Events:
    """Collects the events of the given types as (type, source, detail1, any_data).

    A program sends an event only once it has heard that someone listens, which it hears on the
    bus some time after registerEventListener returns: sync() waits for an event of its own
    making to arrive, after which every type registered before it arrives too.
    """

    def __init__(self, *types):
        self.types = types + ("object:state-changed:focused",)
        self.seen = []
        for t in self.types:
            pyatspi.Registry.registerEventListener(self.on_event, t)

    def on_event(self, event):
        self.seen.append((event.type, event.source, event.detail1, event.any_data))

    def sync(self, first, second):
        """Moves the focus from first to second until second's focus event comes."""
        def arrived():
            first.queryComponent().grabFocus()
            second.queryComponent().grabFocus()
            for _ in range(10):
                GLib.MainContext.default().iteration(False)
            return any(e[0] == "object:state-changed:focused" and e[1] == second
                       for e in self.seen)
        wait_for(arrived, "the first event to arrive")
        self.seen.clear()

    def close(self):
        for t in self.types:
            pyatspi.Registry.deregisterEventListener(self.on_event, t)


class DemoTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.data = tempfile.TemporaryDirectory()
        cls.server = XServer()
        try:
            cls.demo = LiveApp(cls.server, "qeldemo", [QELDEMO, "--data", cls.data.name])
        except BaseException:
            cls.server.stop()
            cls.data.cleanup()
            raise
        cls.frame = find(cls.demo.app, "frame", "QelEdit components demo")
        cls.events = Events("object:property-change:accessible-name",
                            "object:text-changed:insert", "object:text-changed:delete", "object:text-caret-moved",
                            "object:state-changed:checked", "object:state-changed:showing",
                            "window:activate", "window:deactivate")
        edits = find_all(cls.frame, "text")
        cls.events.sync(edits[1], edits[0])

    def setUp(self):
        self.events.seen.clear()

    @classmethod
    def tearDownClass(cls):
        cls.events.close()
        try:
            cls.demo.close(cls.server, "QelEdit components demo")
        finally:
            cls.server.stop()
            cls.data.cleanup()

    def edits(self):
        return find_all(self.frame, "text")

    def test_tree_has_roles_names_and_key_bindings(self):
        self.assertIsNotNone(self.frame)
        self.assertIn("active", states(self.frame))
        button_edit = self.edits()[0]
        rows = [
            # parent, role, name, key binding of the first action (None: no action)
            (self.frame, "label", "Edit with buttons:", None),
            (self.frame, "check box", "Show hints", None),
            (self.frame, "push button", "< Prior", ""),
            (self.frame, "push button", "Next >", ""),
            (self.frame, "push button", "Low", ""),
            (button_edit, "toggle button", "A check button", ""),
            (button_edit, "push button", "x", "Ctrl+Del"),
            (button_edit, "push button", "Go", "F2"),
        ]
        for parent, role, name, keys in rows:
            with self.subTest(name=name):
                found = find(parent, role, name)
                self.assertIsNotNone(found, f"{role} '{name}'")
                if keys is None:
                    continue
                action = found.queryAction()
                self.assertEqual(action.getName(0), "click")
                self.assertEqual(action.getKeyBinding(0), keys)
        self.assertEqual([c.getRoleName() for c in button_edit],
                         ["toggle button", "push button", "push button"])
        self.assertEqual(find(button_edit, "push button", "Go").description,
                         "The default button (F2, Alt+Down, double-click)")
        self.assertEqual(button_edit.queryText().getText(0, -1), "Type here")
        self.assertEqual(button_edit.name, "Edit with buttons:") # its label's FocusControl
        self.assertIn("checkable", states(find(button_edit, "toggle button")))

    def test_focus_events_follow_tab(self):
        edits = self.edits()
        edits[0].queryComponent().grabFocus()
        wait_for(lambda: "focused" in states(edits[0]), "the first edit to take the focus")
        extents = self.frame.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.server.move_pointer(extents.x + extents.width // 2, extents.y + extents.height // 2)
        events = self.events
        clear = find(edits[0], "push button", "x")
        self.assertIn("showing", states(clear))
        for keys, expected in [(("Tab",), 1), (("Tab",), 2), (("Shift_L", "Tab"), 1)]:
            events.seen.clear()
            self.server.press(*keys)
            wait_for(lambda: any(e[0] == "object:state-changed:focused" and e[2] == 1 and
                                 e[1] == edits[expected] for e in events.seen),
                     f"a focus event from edit {expected}")
            self.assertIn("focused", states(edits[expected]))
            self.assertNotIn("focused", states(edits[0]))
        # The clear button shows only while its edit has the focus.
        self.assertNotIn("showing", states(clear))

    def test_embedded_button_action_runs_its_click(self):
        status = find_all(self.frame, "panel")[-1]
        go = find(self.edits()[0], "push button", "Go")
        go.queryAction().doAction(0)
        wait_for(lambda: any(e[0] == "object:property-change:accessible-name" and
                             e[1] == status for e in self.events.seen),
                 "the status panel's new name")
        self.assertEqual(status.name, "Go: Type here")
        check = find(self.edits()[0], "toggle button", "A check button")
        self.assertNotIn("checked", states(check))
        check.queryAction().doAction(0)
        wait_for(lambda: any(e[0] == "object:state-changed:checked" and e[1] == check and
                             e[2] == 1 for e in self.events.seen), "the check button's check")
        self.assertIn("checked", states(check))

    def test_clearing_and_retyping_tell_what_was_removed_and_inserted_and_the_caret(self):
        edit = self.edits()[0]
        before = edit.queryText().getText(0, -1)
        find(edit, "push button", "x").queryAction().doAction(0)
        wait_for(lambda: any(e[0] == "object:text-changed:delete" and e[1] == edit and
                             e[3] == before for e in self.events.seen), "the removed text")
        self.assertEqual(edit.queryText().getText(0, -1), "")
        edit.queryEditableText().insertText(0, before, len(before))
        self.assertEqual(edit.queryText().getText(0, -1), before)
        wait_for(lambda: any(e[0] == "object:text-changed:insert" and e[1] == edit and
                             e[3] == before for e in self.events.seen), "the inserted text")
        self.assertEqual(edit.queryText().caretOffset, len(before))
        wait_for(lambda: any(e[0] == "object:text-caret-moved" and e[1] == edit and
                             e[2] == len(before) for e in self.events.seen), "the caret's move")

    def test_typing_into_the_data_aware_edit_reaches_the_record(self):
        name_edit = find(self.frame, "text", "Name:")
        self.assertIn("editable", states(name_edit))
        record = name_edit.queryText().getText(0, -1)
        self.assertNotEqual(record, "Kiwi")
        name_edit.queryEditableText().setTextContents("Kiwi")
        self.assertEqual(name_edit.queryText().getText(0, -1), "Kiwi")
        wait_for(lambda: any(e[0] == "object:text-changed:insert" and e[1] == name_edit and
                             e[3] == "Kiwi" for e in self.events.seen), "the text-inserted event")
        # Moving away posts the record; coming back shows what was stored.
        find(self.frame, "push button", "Next >").queryAction().doAction(0)
        wait_for(lambda: name_edit.queryText().getText(0, -1) != "Kiwi", "the next record")
        find(self.frame, "push button", "< Prior").queryAction().doAction(0)
        wait_for(lambda: name_edit.queryText().getText(0, -1) == "Kiwi", "the stored name")


    def test_combo_box_is_named_by_its_label_and_tells_its_choice(self):
        combo = find(self.frame, "combo box", "Level:")
        self.assertIsNotNone(combo)
        self.assertLessEqual({"focusable", "read only"}, states(combo))
        self.assertEqual(combo.description, "Low")
        # The cycling button sets the combo's choice; the combo tells it. Round to where it was.
        for shown, next_choice in [("Low", "Medium"), ("Medium", "High"), ("High", "Low")]:
            find(self.frame, "push button", shown).queryAction().doAction(0)
            wait_for(lambda: combo.description == next_choice, "the combo box at " + next_choice)

    def test_hint_is_a_tool_tip_of_the_application_while_shown(self):
        go = find(self.edits()[0], "push button", "Go")
        extents = go.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.server.move_pointer(extents.x + extents.width // 2, extents.y + extents.height // 2)
        tip = wait_for(lambda: find(self.demo.app, "tool tip"), "the hint's tool tip")
        self.assertEqual(tip.name, "The default button (F2, Alt+Down, double-click)")
        self.assertIn("showing", states(tip))
        self.server.move_pointer(0, 0)  # off the window: the hint goes
        wait_for(lambda: find(self.demo.app, "tool tip") is None, "the tool tip to go")

    def test_menu_bar_holds_menus_whose_items_tell_their_shortcuts(self):
        bar = find(self.frame, "menu bar")
        self.assertIsNotNone(bar)
        self.assertEqual([(m.getRoleName(), m.name) for m in bar][:2],
                         [("menu", "File"), ("menu", "Edit")])
        file_menu = bar[0]
        rows = [(item.name, item.queryAction().getKeyBinding(0)) for item in file_menu]
        self.assertEqual(rows, [("Open...", "Ctrl+O"), ("Save", "Ctrl+S"), ("Exit", "Ctrl+Q")])
        self.assertEqual(file_menu[1].description, "Save the record")
        status = find_all(self.frame, "panel")[-1]
        file_menu[1].queryAction().doAction(0)
        wait_for(lambda: any(e[0] == "object:property-change:accessible-name" and
                             e[1] == status for e in self.events.seen),
                 "the status panel's new name")
        self.assertIn(status.name, ("Saved the record", "Nothing to save"))

    def test_window_deactivates_and_activates_with_the_input_focus(self):
        window = self.server.window_titled("QelEdit components demo")
        for target, event, active in [(0, "window:deactivate", False),
                                      (window, "window:activate", True)]:
            self.events.seen.clear()
            self.server.focus_window(target)
            wait_for(lambda: any(e[0] == event and e[1] == self.frame for e in self.events.seen),
                     event)
            self.assertEqual("active" in states(self.frame), active)


class FormRunTest(unittest.TestCase):
    """A form file run by "qelform run", on a server of its own; FORM and TITLE name it."""

    @classmethod
    def setUpClass(cls):
        cls.server = XServer()
        try:
            cls.program = LiveApp(cls.server, "qelform", [QELFORM, "run", cls.FORM])
        except BaseException:
            cls.server.stop()
            raise
        cls.frame = find(cls.program.app, "frame", cls.TITLE)

    @classmethod
    def tearDownClass(cls):
        try:
            cls.program.close(cls.server, cls.TITLE)
        finally:
            cls.server.stop()


class OrderFormTest(FormRunTest):
    FORM, TITLE = ORDER_FORM, "Order"

    def test_names_come_from_labels_and_hints(self):
        self.assertIsNotNone(find(self.frame, "label", "Postcode:"))
        rows = [("Postcode:", {"editable", "single line", "focusable"}),
                ("Reference", {"read only"}),
                ("Gift message", {"editable"})]
        for name, expected in rows:
            with self.subTest(name=name):
                edit = find(self.frame, "text", name)
                self.assertIsNotNone(edit)
                self.assertLessEqual(expected, states(edit))
        wrap = find(find(self.frame, "text", "Gift message"), "toggle button", "Gift wrap")
        self.assertEqual(wrap.queryAction().getKeyBinding(0), "F3")

    def test_typing_into_the_masked_edit_keeps_the_mask(self):
        edit = find(self.frame, "text", "Postcode:")
        edit.queryEditableText().insertText(0, "12a345678", len("12a345678"))
        wait_for(lambda: edit.queryText().getText(0, -1) == "12345-678", "the masked text")

    def test_read_only_edit_refuses_editable_text(self):
        edit = find(self.frame, "text", "Reference")
        editable = edit.queryEditableText()
        editable.setTextContents("changed")
        editable.insertText(0, "X", 1)
        editable.deleteText(0, 2)
        editable.cutText(0, 2)
        # A text read from the program after the requests: they have all been answered.
        self.assertEqual(edit.queryText().getText(0, -1), "R-17")


class ZoomFormTest(FormRunTest):
    FORM, TITLE = ZOOM_FORM, "Zoom"

    def test_scroll_bar_value_reads_its_range_and_moves_it(self):
        bar = find(self.frame, "scroll bar", "Zoom:")
        self.assertIsNotNone(bar)
        self.assertIn("focusable", states(bar))
        value = bar.queryValue()
        # The last position leaves a page of 21 showing: 200 - 20.
        self.assertEqual((value.minimumValue, value.maximumValue, value.minimumIncrement),
                         (10, 180, 5))
        self.assertEqual(value.currentValue, 100)
        for asked, expected in [(42.6, 43), (500, 180), (-3, 10)]:
            with self.subTest(asked=asked):
                value.currentValue = asked
                wait_for(lambda: value.currentValue == expected, f"the bar at {expected}")


    def test_list_box_lines_are_items_chosen_through_selection(self):
        presets = find(self.frame, "list", "Presets:")
        self.assertIsNotNone(presets)
        self.assertEqual([(c.getRoleName(), c.name) for c in presets],
                         [("list item", "50%"), ("list item", "100%"), ("list item", "200%")])
        self.assertLessEqual({"selectable", "showing"}, states(presets[1]))
        selection = presets.querySelection()
        self.assertEqual(selection.nSelectedChildren, 0)
        selection.selectChild(1)
        wait_for(lambda: "selected" in states(presets[1]), "the second line selected")
        self.assertEqual(selection.nSelectedChildren, 1)
        self.assertEqual(selection.getSelectedChild(0).name, "100%")
        self.assertTrue(selection.isChildSelected(1))
        selection.selectChild(2)
        wait_for(lambda: "selected" in states(presets[2]), "the third line selected")
        self.assertNotIn("selected", states(presets[1])) # one line at a time
        selection.clearSelection()
        wait_for(lambda: selection.nSelectedChildren == 0, "no line selected")

if __name__ == "__main__":
    unittest.main(verbosity=2, warnings="ignore")
